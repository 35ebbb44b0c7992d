#pragma once

#include "AnalyticLogThread.h"
#include "NetworkSettings.h"
#include "UsageRecords.h"

/** Posts the usage records to the service named by the settings, with its application id and
    REST key as headers. A failed post is dropped: no retry, no message. The computer name goes
    only over HTTPS.

    Threads: the usage-report thread (each post blocks for up to its time-out). */
class UsageReportPoster : public IUsageReportPoster
{
public:
    UsageReportPoster (NetworkSettings settings, UsageFacts facts);
    /** The settings of the moment and this process's facts. */
    UsageReportPoster();

    void postStartupReport (int32_t wrapperType) override;
    void postAmpMatchingRecord (const std::string& address, const Json::Value& record) override;
    void postImportReport() override;

    /** The three header lines, in the service's order. */
    std::vector<std::string> headers() const;
    /** The whole request address of a record path. */
    std::string addressOf (const std::string& path) const;

private:
    bool post (const std::string& path, const std::string& body, std::chrono::milliseconds timeout) const;
    bool sendsComputerName() const;

    const NetworkSettings settings;
    const UsageFacts facts;
};
