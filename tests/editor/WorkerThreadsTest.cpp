// The usage-report worker behind a recording poster, and the preview timer.

#include "AnalyticLogThread.h"
#include "PreviewTimer.h"
#include "ProgramHooks.h"

#include "CommandRig.h"
#include "EditorTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace std::chrono_literals;

// Turns each post into one line of text, so that a test can compare content and order as a list.
// The worker posts while the test thread reads, so both go through the lock.
class RecordingPoster : public IUsageReportPoster
{
public:
    void postStartupReport (int32_t wrapperType) override { add ("startup " + std::to_string (wrapperType)); }
    void postAmpMatchingRecord (const std::string& address, const Json::Value& record) override
    {
        add ("ampMatching " + address + " " + record["n"].asString());
    }
    void postImportReport() override { add ("import"); }

    // Returns a copy made under the lock; a reference would let the caller read the list while the
    // worker appends to it.
    std::vector<std::string> posts() const
    {
        const std::lock_guard<std::mutex> guard (lock);
        return recorded;
    }

private:
    void add (std::string text)
    {
        const std::lock_guard<std::mutex> guard (lock);
        recorded.push_back (std::move (text));
    }
    // Mutable so that the const reader can lock it.
    mutable std::mutex lock;
    std::vector<std::string> recorded;
};

Json::Value record (const char* n)
{
    Json::Value value (Json::objectValue);
    value["n"] = n;
    return value;
}

TEST (AnalyticLogThreads, StartupFirstThenAtMostOneRecordAndOneImportPerCycle)
{
    auto poster = std::make_shared<RecordingPoster>();
    // Queued before the thread starts: two records give one post of the later one, and the
    // imports go out one per cycle after it.
    AnalyticLogThread thread (5, poster, 20ms);
    thread.setAmpMatchingRecord (record ("first"), "/1/classes/AmpMatching");
    thread.setAmpMatchingRecord (record ("second"), "/1/classes/AmpMatching");
    for (int i = 0; i < 3; ++i)
        thread.queueImportReport (1);
    thread.begin();
    editortest::RecordingWebview pump;
    // Five is one startup, one record and three imports, which take three cycles. The wait accepts
    // more than five, so that a surplus post fails the comparison below.
    ASSERT_TRUE (pump.pumpUntil ([&] { return poster->posts().size() >= 5; }, 10s));
    // Ended before the comparison, so the list can no longer grow.
    thread.end();
    const std::vector<std::string> expected {
        "startup 5", "ampMatching /1/classes/AmpMatching second", "import", "import", "import",
    };
    EXPECT_EQ (poster->posts(), expected);
}

// An editor that names no poster of its own posts through the program's (or the plug-in's).
TEST (AnalyticLogThreads, AnEditorPostsThroughTheProgramsPoster)
{
    const auto poster = std::make_shared<RecordingPoster>();
    // Set before the rig exists, because the rig's editor starts posting while it lives.
    ProgramHooks::setUsagePoster (poster);
    {
        editortest::CommandRig rig;
        for (int i = 0; i < 2000 && poster->posts().empty(); ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }
    // Cleared after the rig is gone and before the first assertion, since a failed ASSERT returns
    // at once and would leave this poster in place for later tests.
    ProgramHooks::setUsagePoster (nullptr);
    ASSERT_FALSE (poster->posts().empty());
    EXPECT_EQ (poster->posts().front(), "startup 0") << "a bare processor's format is undefined";
}

TEST (AnalyticLogThreads, EndingCutsThePauseShortWithoutAPostHalfDone)
{
    auto poster = std::make_shared<RecordingPoster>();
    // With an hour between cycles, the second import cannot be posted during the test.
    auto thread = std::make_unique<AnalyticLogThread> (1, poster, std::chrono::hours (1));
    thread->queueImportReport (1);
    thread->queueImportReport (1);
    thread->begin();
    editortest::RecordingWebview pump;
    ASSERT_TRUE (pump.pumpUntil ([&] { return poster->posts().size() == 2; }, 10s));
    // Destroys the worker in the middle of its pause. If the pause could not be interrupted, the
    // test would hang here for the hour; the import still queued is dropped.
    thread.reset();
    // The first cycle posted one import; the second was due only after the hour's pause.
    const std::vector<std::string> expected { "startup 1", "import" };
    EXPECT_EQ (poster->posts(), expected);
}

TEST (PreviewTimer, TicksOnceAfterItsPeriodAndNotAfterAStop)
{
    editortest::RecordingWebview pump;
    for (const bool stopped : { false, true })
    {
        SCOPED_TRACE (stopped);
        int ticks = 0;
        PreviewTimer timer ([&] { ++ticks; }, 10ms);
        timer.start();
        EXPECT_TRUE (timer.isRunning());
        if (stopped)
            timer.stop();
        // The condition never holds, so this pumps for the full 100 ms, ten periods of the timer.
        // A repeating timer would have counted more than one tick by then.
        pump.pumpUntil ([] { return false; }, 100ms);
        EXPECT_EQ (ticks, stopped ? 0 : 1);
        // Holds in both passes: the timer stops by itself after its single tick.
        EXPECT_FALSE (timer.isRunning());
    }
}
} // namespace
