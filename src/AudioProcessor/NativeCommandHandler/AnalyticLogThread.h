#pragma once

#include <json/json.h>
#include <juce_core/juce_core.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

/** Where the usage reports go: the network side, supplied by whoever owns the service client. */
class IUsageReportPoster
{
public:
    virtual ~IUsageReportPoster() = default;
    /** The report of one start of the product. */
    virtual void postStartupReport (int32_t wrapperType) = 0;
    /** One amp-matching record to the given request address. */
    virtual void postAmpMatchingRecord (const std::string& address, const Json::Value& record) = 0;
    /** One pack-import report. */
    virtual void postImportReport() = 0;
};

/** Posts the usage reports off the message and pipe threads: the start-up report first, then per
    cycle at most the latest amp-matching record and one queued import report, one cycle per
    period. A stop request wakes the pause at once, so the thread ends at the end of the cycle it
    is in and is joined, never cut off inside a post.

    Threads: queueImportReport and setAmpMatchingRecord on any thread, each under its own lock;
    begin, end on the owner's thread; the posts on this thread. */
class AnalyticLogThread : private juce::Thread
{
public:
    static constexpr std::chrono::milliseconds kDefaultPeriod { 2000 };

    /** The poster is shared: it may outlive the thread. */
    AnalyticLogThread (int32_t wrapperType, std::shared_ptr<IUsageReportPoster> poster,
                       std::chrono::milliseconds period = kDefaultPeriod);
    /** Ends and joins. */
    ~AnalyticLogThread() override;

    void begin();
    /** Owner's thread: asks the thread to stop, wakes it and joins it. */
    void end();

    /** Any thread: one more import report to post. */
    void queueImportReport (int32_t value);
    /** Any thread: the record to post next cycle; replaces one not posted yet. */
    void setAmpMatchingRecord (const Json::Value& record, const std::string& address);

private:
    void run() override;
    void runCycle();

    const int32_t wrapperType;
    const std::shared_ptr<IUsageReportPoster> poster;
    const std::chrono::milliseconds period;

    std::mutex importLock;
    std::deque<int32_t> imports;

    std::mutex ampMatchingLock;
    bool ampMatchingPending = false;
    std::string ampMatchingAddress;
    Json::Value ampMatchingRecord;
};
