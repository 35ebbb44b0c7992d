/*
 * Sends usage reports from a low-priority background thread. Callers only leave work behind, in an
 * import queue and a single record slot, each under its own lock. The run loop posts the start-up
 * report, then takes up that work cycle by cycle with a pause between. Without a poster the loop
 * still runs and discards the work.
 */
#include "AnalyticLogThread.h"

AnalyticLogThread::AnalyticLogThread (int32_t type, std::shared_ptr<IUsageReportPoster> reportPoster,
                                      std::chrono::milliseconds pause)
    : juce::Thread ("AnalyticLogThread"), wrapperType (type), poster (std::move (reportPoster)), period (pause)
{
}

AnalyticLogThread::~AnalyticLogThread() { end(); }

void AnalyticLogThread::begin() { startThread (juce::Thread::Priority::low); }

void AnalyticLogThread::end()
{
    // The flag is set before the wake-up, since a loop woken earlier would run another cycle and
    // pause again. The -1 joins without a time limit, so a slow post delays the caller.
    signalThreadShouldExit();
    notify();
    stopThread (-1);
}

void AnalyticLogThread::queueImportReport (int32_t value)
{
    const std::lock_guard<std::mutex> guard (importLock);
    imports.push_back (value);
}

void AnalyticLogThread::setAmpMatchingRecord (const Json::Value& record, const std::string& address)
{
    const std::lock_guard<std::mutex> guard (ampMatchingLock);
    ampMatchingRecord = record;
    ampMatchingAddress = address;
    ampMatchingPending = true;
}

void AnalyticLogThread::run()
{
    if (poster != nullptr)
        poster->postStartupReport (wrapperType);
    while (! threadShouldExit())
    {
        runCycle();
        wait (int (period.count()));
    }
}

void AnalyticLogThread::runCycle()
{
    {
        // Held through the post, so a newer record waits rather than being lost between the two.
        const std::lock_guard<std::mutex> guard (ampMatchingLock);
        if (ampMatchingPending)
        {
            if (poster != nullptr)
                poster->postAmpMatchingRecord (ampMatchingAddress, ampMatchingRecord);
            ampMatchingPending = false;
        }
    }
    bool importTaken = false;
    {
        const std::lock_guard<std::mutex> guard (importLock);
        // One entry per cycle: three queued imports take three cycles, so the third follows the
        // first by at least two periods.
        if (! imports.empty())
        {
            imports.pop_front();
            importTaken = true;
        }
    }
    // Posted after the lock is released, so queueImportReport doesn't wait for a post.
    if (importTaken && poster != nullptr)
        poster->postImportReport();
}
