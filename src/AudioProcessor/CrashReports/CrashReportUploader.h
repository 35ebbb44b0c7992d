#pragma once

#include "Http.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

/** What became of one pending report. */
enum class CrashUploadResult
{
    /** Not sent (no connection, a time-out): kept for the next start. */
    failed,
    /** The collector answered with an error status: kept. */
    rejected,
    /** Sent and deleted. */
    succeeded,
    /** Over the day's limit: kept for a later day. */
    throttled
};

struct CrashUploadSettings
{
    std::string reportFolder;
    /** The collector's base address; a report goes to base + "/<module>_<version>!<signal>/new". */
    std::string collectorUrl;
    HttpSettings http;
    int maxReportsPerDay = 5;
    /** The day the limit counts in (days since 1970 UTC); negative: today's. */
    int64_t day = -1;
};

/** Each pending report's path and what became of it, oldest first. */
using CrashUploadResults = std::vector<std::pair<std::string, CrashUploadResult>>;

/** What the user is told once the reports of an earlier crash have been dealt with. */
struct CrashNotice
{
    std::string title;
    std::string text;
    /** The reports are still in the folder, to be sent by hand: open it after the message. */
    bool opensFolder = false;
};

/** Sends the reports the crash handler left, oldest first, each as a multipart form: the fields
    "Platform", "UserComputerName" (only over HTTPS), "ModuleVersion", "ExceptionName", "DAW" and
    the report as the file part "upload_file_minidump". The day's count is kept in the folder's
    "chkpoint-PlugIn", so the limit holds across starts.

    Threads: a worker thread (PendingCrashUpload), never the message or audio thread. */
namespace CrashReportUploader
{
/** The pending reports' paths, oldest first. */
std::vector<std::string> pendingReports (const std::string& folder);
/** The collector's path for a report's text ("/zunt/new" when it names no module). */
std::string uploadPath (const std::string& reportText);
/** The program's settings for the reports in folder: the collector and the time-outs of NetworkSettings. */
CrashUploadSettings settingsFor (const std::string& folder);
/** Sends every pending report; each one's path and result. keepGoing (when given) is asked before
    each report and during each transfer: false leaves the rest unsent, and kept. */
CrashUploadResults uploadPending (const CrashUploadSettings& settings, const std::function<bool()>& keepGoing = {});
/** The message for an upload's results: none when no report was pending; the "sent" message
    when every report went; else the one that asks the user to send the folder's files. */
std::optional<CrashNotice> noticeFor (const CrashUploadResults& results, const std::string& folder);
} // namespace CrashReportUploader

/** The start-up upload of pending reports on a thread of its own; the owner keeps it for the
    program's or the plug-in's life. Destruction cuts a running upload short (a host that only
    scans a plug-in must not wait for a slow collector); what was not sent is kept for the next start. */
class PendingCrashUpload
{
public:
    /** onFinished: called on the upload's thread with the results, when there were any reports
        and the upload was not cut short. */
    using FinishedCallback = std::function<void (const CrashUploadResults&)>;
    explicit PendingCrashUpload (CrashUploadSettings settings, FinishedCallback onFinished = {});
    ~PendingCrashUpload();

    /** The owner's thread: blocks until every report has been dealt with (bounded by the time-outs). */
    void wait();

    PendingCrashUpload (const PendingCrashUpload&) = delete;
    PendingCrashUpload& operator= (const PendingCrashUpload&) = delete;

private:
    std::atomic<bool> stopping { false };
    std::thread worker;
};
