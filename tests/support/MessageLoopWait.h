#pragma once

// Waiting on JUCE's message loop for what its messages bring about, in the suites whose test
// thread is the message thread.

#include <juce_events/juce_events.h>

#include <chrono>
#include <functional>

namespace testsupport
{
/** Message thread: runs the message loop, slice by slice, until the condition holds or the time is
    up; the condition's answer. */
inline bool runMessageLoopUntil (const std::function<bool()>& condition, std::chrono::milliseconds limit,
                                 std::chrono::milliseconds slice = std::chrono::milliseconds (10))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (! condition())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (int (slice.count()));
    }
    return true;
}
} // namespace testsupport
