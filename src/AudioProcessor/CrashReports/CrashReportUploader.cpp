#include "CrashReportUploader.h"

#include "NetworkSettings.h"

#include <algorithm>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

namespace
{
constexpr const char* kCheckpointName = "chkpoint-PlugIn";

std::map<std::string, std::string> fieldsOf (const std::string& text)
{
    std::map<std::string, std::string> fields;
    std::istringstream lines (text);
    for (std::string line; std::getline (lines, line) && line != "backtrace";)
    {
        const auto space = line.find (' ');
        if (space != std::string::npos)
            fields.emplace (line.substr (0, space), line.substr (space + 1));
    }
    return fields;
}

std::string readText (const std::string& path)
{
    std::ifstream file (path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string computerName()
{
    char name[256] {};
    return ::gethostname (name, sizeof (name) - 1) == 0 && name[0] != 0 ? std::string (name) : std::string ("UNKNOWN");
}

/** The day's count as the checkpoint keeps it: "<day> <count>". */
struct Checkpoint
{
    explicit Checkpoint (std::string filePath, int64_t today) : path (std::move (filePath)), day (today)
    {
        std::ifstream file (path);
        int64_t storedDay = -1;
        int storedCount = 0;
        if (file >> storedDay >> storedCount && storedDay == day)
            count = storedCount;
    }
    void save() const { std::ofstream (path, std::ios::trunc) << day << ' ' << count << '\n'; }

    const std::string path;
    const int64_t day;
    int count = 0;
};
} // namespace

namespace CrashReportUploader
{
std::vector<std::string> pendingReports (const std::string& folder)
{
    std::vector<std::string> reports;
    DIR* directory = ::opendir (folder.c_str());
    if (directory == nullptr)
        return reports;
    while (const dirent* entry = ::readdir (directory))
    {
        const std::string name = entry->d_name;
        if (name.rfind ("crash-", 0) == 0 && name.size() > 4 && name.compare (name.size() - 4, 4, ".zcr") == 0)
            reports.push_back (folder + "/" + name);
    }
    ::closedir (directory);
    // The names carry the time first, so this is oldest first (ties by process id).
    std::sort (reports.begin(), reports.end());
    return reports;
}

CrashUploadSettings settingsFor (const std::string& folder)
{
    const NetworkSettings network = NetworkSettings::current();
    CrashUploadSettings settings;
    settings.reportFolder = folder;
    settings.collectorUrl = network.crashCollectorUrl;
    settings.http = network.http;
    return settings;
}

std::string uploadPath (const std::string& reportText)
{
    const auto fields = fieldsOf (reportText);
    const auto module = fields.find ("module");
    if (module == fields.end() || module->second.find ('/') == std::string::npos)
        return "/zunt/new";
    const std::string file = module->second.substr (module->second.rfind ('/') + 1);
    const auto field = [&] (const char* name) {
        const auto found = fields.find (name);
        return found != fields.end() ? found->second : std::string();
    };
    // One path segment: a module file name may hold spaces or '%' (the program's does).
    return "/" + http::percentEncoded (file + "_" + field ("module_version")) + "!" + http::percentEncoded (field ("signal"))
           + "/new";
}

CrashUploadResults uploadPending (const CrashUploadSettings& settings, const std::function<bool()>& keepGoing)
{
    const http::Progress transferGoesOn = [&keepGoing] (int64_t, int64_t) { return ! keepGoing || keepGoing(); };
    CrashUploadResults results;
    const int64_t today = settings.day >= 0 ? settings.day : int64_t (std::time (nullptr) / 86400);
    Checkpoint checkpoint (settings.reportFolder + "/" + kCheckpointName, today);
    const bool overTls = settings.collectorUrl.rfind ("https://", 0) == 0;
    const http client (settings.http);
    for (const auto& report : pendingReports (settings.reportFolder))
    {
        if (keepGoing && ! keepGoing())
            break;
        if (checkpoint.count >= settings.maxReportsPerDay)
        {
            results.emplace_back (report, CrashUploadResult::throttled);
            continue;
        }
        const std::string text = readText (report);
        const auto fields = fieldsOf (text);
        std::vector<HttpFormPart> parts { { "Platform", "Linux", {}, {} } };
        if (overTls)
            parts.push_back ({ "UserComputerName", computerName(), {}, {} });
        const auto add = [&] (const char* name, const char* field) {
            const auto found = fields.find (field);
            if (found != fields.end() && ! found->second.empty())
                parts.push_back ({ name, found->second, {}, {} });
        };
        add ("ModuleVersion", "module_version");
        add ("ExceptionName", "signal");
        const auto process = fields.find ("process");
        parts.push_back ({ "DAW", process != fields.end() && ! process->second.empty() ? process->second : "UNKNOWN", {}, {} });
        parts.push_back ({ "upload_file_minidump", {}, report, report.substr (report.rfind ('/') + 1) });
        const HttpResponse response = client.postForm (settings.collectorUrl + uploadPath (text), parts, transferGoesOn);
        // Every attempt that reached the collector counts against the day, as a sent one would.
        if (response.completed)
            ++checkpoint.count;
        const CrashUploadResult result = response.isOk() ? CrashUploadResult::succeeded
                                         : response.completed ? CrashUploadResult::rejected
                                                              : CrashUploadResult::failed;
        if (result == CrashUploadResult::succeeded)
            ::unlink (report.c_str());
        results.emplace_back (report, result);
    }
    checkpoint.save();
    return results;
}

std::optional<CrashNotice> noticeFor (const CrashUploadResults& results, const std::string& folder)
{
    if (results.empty())
        return std::nullopt;
    const bool allSent = std::all_of (results.begin(), results.end(),
                                      [] (const auto& entry) { return entry.second == CrashUploadResult::succeeded; });
    if (allSent)
        return CrashNotice { "Zunt",
                             "Something went wrong while execution.\nRequired information are sent to Quellmark support.\n"
                             "Press OK to close",
                             false };
    return CrashNotice { "Quellmark",
                         "Something went wrong while execution.\nPlease compress all files in " + folder
                             + " and send to Quellmark support.\nPress OK we will open the folder for you.",
                         true };
}
} // namespace CrashReportUploader

PendingCrashUpload::PendingCrashUpload (CrashUploadSettings settings, FinishedCallback onFinished)
    : worker ([this, chosen = std::move (settings), finished = std::move (onFinished)] {
          const auto keepGoing = [this] { return ! stopping.load(); };
          const CrashUploadResults results = CrashReportUploader::uploadPending (chosen, keepGoing);
          if (finished && ! results.empty() && keepGoing())
              finished (results);
      })
{
}

PendingCrashUpload::~PendingCrashUpload()
{
    stopping = true;
    wait();
}

void PendingCrashUpload::wait()
{
    if (worker.joinable())
        worker.join();
}
