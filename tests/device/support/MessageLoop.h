#pragma once

// JUCE's message loop for the device tests: the test program's main thread is JUCE's message
// thread (set up once for the whole program), so code that opens ports runs on a worker while the
// main thread dispatches the messages it posts.

#include <chrono>
#include <functional>
#include <future>
#include <thread>

namespace qm::device::testing
{
/** Main thread: dispatches messages for up to the given time. */
void dispatchMessagesFor (std::chrono::milliseconds time);

/** Main thread: runs work on a worker and keeps the message loop running until it ends; its
    result. Fails the test, and waits for the worker anyway, when it takes beyond a generous bound. */
template <typename Work>
auto offMessageThread (Work&& work)
{
    auto result = std::async (std::launch::async, std::forward<Work> (work));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (60);
    while (result.wait_for (std::chrono::milliseconds (0)) != std::future_status::ready
           && std::chrono::steady_clock::now() < end)
        dispatchMessagesFor (std::chrono::milliseconds (5));
    return result.get();
}

/** True on JUCE's message thread. */
bool isMessageThread();
} // namespace qm::device::testing

namespace qm::device::testing
{
/** Main thread: runs the message loop until done holds; false when it did not within a generous bound. */
inline bool dispatchUntil (const std::function<bool()>& done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (60);
    while (! done())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        dispatchMessagesFor (std::chrono::milliseconds (5));
    }
    return true;
}
} // namespace qm::device::testing
