/*
 * Drives a hand-off of work from a std::async thread to the JUCE message thread, with the test
 * thread as the one that pumps messages. In the first test the loop runs until the caller's future
 * is ready, so the result or the exception comes back through that future. In the second the loop
 * stays idle and the hand-off is closed instead, which gives the waiting caller false.
 */
#include "MessageThreadHandOff.h"

#include "EditorTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>

namespace
{
using namespace std::chrono_literals;

TEST (MessageThreadHandOffThreads, WorkRunsOnTheMessageThreadAndItsErrorReachesTheCaller)
{
    MessageThreadHandOff handOff;
    editortest::RecordingWebview pump;
    std::atomic<bool> ranOnMessageThread { false };
    auto ran = std::async (std::launch::async, [&] {
        return handOff.run ([&] { ranOnMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread(); });
    });
    // The zero wait only polls the future. Blocking in get() here would stop the pump that has to
    // run the work.
    ASSERT_TRUE (pump.pumpUntil ([&] { return ran.wait_for (0ms) == std::future_status::ready; }, 10s));
    EXPECT_TRUE (ran.get());
    EXPECT_TRUE (ranOnMessageThread);

    auto failed = std::async (std::launch::async, [&] { return handOff.run ([] { throw std::runtime_error ("bad"); }); });
    ASSERT_TRUE (pump.pumpUntil ([&] { return failed.wait_for (0ms) == std::future_status::ready; }, 10s));
    EXPECT_THROW (failed.get(), std::runtime_error);
}

TEST (MessageThreadHandOffThreads, ClosingReleasesAWaitingCallerAndTheWorkNeverRuns)
{
    MessageThreadHandOff handOff;
    std::atomic<bool> ran { false };
    std::atomic<bool> calling { false };
    auto result = std::async (std::launch::async, [&] {
        calling = true;
        return handOff.run ([&] { ran = true; });
    });
    while (! calling)
        std::this_thread::yield();
    // Most often the caller is waiting by now; closing first gives the same answer.
    std::this_thread::sleep_for (20ms);
    // The message loop is not run: the caller waits until the hand-off closes.
    handOff.close();
    EXPECT_FALSE (result.get());
    // Pumping after the close gives any message still queued a chance to run the work.
    editortest::RecordingWebview pump;
    pump.pumpUntil ([] { return false; }, 50ms);
    EXPECT_FALSE (ran);
    EXPECT_FALSE (handOff.run ([&] { ran = true; }));
    EXPECT_FALSE (ran);
}
} // namespace
