// The hot-plug watchers on their own threads: the polling one against the fake port provider as
// units come and go, and the uevent listener's start and stop wherever the socket opens.

#include "HotPlugWatcher.h"
#include "support/UnitRig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

using namespace qm::device;
using namespace qm::device::testing;

namespace
{
class ChangeCounter
{
public:
    static void onChange (void* user)
    {
        auto* self = static_cast<ChangeCounter*> (user);
        {
            std::lock_guard<std::mutex> guard (self->lock);
            ++self->count;
        }
        self->changed.notify_all();
    }

    /** Waits, within a generous bound, for the count to reach at least expected; the count then. */
    int awaitAtLeast (int expected)
    {
        std::unique_lock<std::mutex> guard (lock);
        changed.wait_for (guard, std::chrono::seconds (10), [&] { return count >= expected; });
        return count;
    }

    int current()
    {
        std::lock_guard<std::mutex> guard (lock);
        return count;
    }

private:
    std::mutex lock;
    std::condition_variable changed;
    int count = 0;
};
} // namespace

TEST (HotPlugWatcherThreads, PollingFiresOncePerPlugAndUnplug)
{
    FakeUnit first, second;
    FakeMidiPortProvider ports;
    ports.addForeignPorts ("Keyboard");
    ChangeCounter counter;
    PollingHotPlugWatcher watcher (ports, 5);
    ASSERT_TRUE (watcher.start (&ChangeCounter::onChange, &counter));
    EXPECT_FALSE (watcher.start (&ChangeCounter::onChange, &counter)) << "already running";

    int expected = 0;
    const auto step = [&] (auto action, const char* label)
    {
        action();
        ++expected;
        EXPECT_EQ (counter.awaitAtLeast (expected), expected) << label;
    };
    step ([&] { ports.plugIn (first); }, "first plugged in");
    step ([&] { ports.plugIn (second); }, "second plugged in");
    step ([&] { ports.unplug (first); }, "first pulled out");
    step ([&] { ports.plugIn (first); }, "first plugged in again");
    step ([&] { ports.unplug (second); }, "second pulled out");

    watcher.stop();
    EXPECT_EQ (counter.current(), expected) << "no change reported twice";
    ports.plugIn (first);
    watcher.stop();
    EXPECT_EQ (counter.current(), expected) << "nothing after stop";
}

TEST (HotPlugWatcherThreads, AnyWatcherStartsAndStopsPromptly)
{
    FakeMidiPortProvider ports;
    ChangeCounter counter;
    // The uevent socket may be refused in a sandbox; the polling watcher stands in then.
    auto watcher = startHotPlugWatcher (ports, &ChangeCounter::onChange, &counter);
    ASSERT_NE (watcher, nullptr);
    watcher->stop();
    watcher->stop();
    EXPECT_EQ (counter.current(), 0);

    NetlinkHotPlugWatcher listener;
    if (listener.start (&ChangeCounter::onChange, &counter))
    {
        EXPECT_FALSE (listener.start (&ChangeCounter::onChange, &counter));
        listener.stop();
    }
}
