#include "UpdateCommands.h"

#include "Http.h"
#include "InstallerDownloader.h"
#include "DetachedLauncher.h"
#include "NetworkSettings.h"
#include "QMAudioProcessor.h"
#include "UpdateDownloadThread.h"

#include <cstdlib>
#include <memory>
#include <mutex>

#include <unistd.h>

namespace
{
struct Download
{
    std::mutex lock;
    std::unique_ptr<UpdateDownloadThread> thread;
};

/** The process's one download, shared by every editor's pipe thread. */
Download& theDownload()
{
    static Download download;
    return download;
}

Json::Value parseManifest (const std::string& body)
{
    Json::Value manifest;
    Json::CharReaderBuilder builder;
    std::string errors;
    const std::unique_ptr<Json::CharReader> reader (builder.newCharReader());
    if (! reader->parse (body.data(), body.data() + body.size(), &manifest, &errors) || ! manifest.isObject())
        return Json::Value (Json::objectValue);
    return manifest;
}

std::string textOf (const Json::Value& manifest, const char* member)
{
    const Json::Value& value = manifest[member];
    return value.isString() ? value.asString() : std::string();
}

/** The manifest at url: an error page or a body that is no JSON object reads as an empty one. */
struct Fetched
{
    HttpResponse response;
    Json::Value manifest;
    bool newer = false;
};

Fetched fetchManifest (const NetworkSettings& settings, const std::string& url)
{
    Fetched fetched;
    fetched.response = http (settings.http).get (url);
    fetched.manifest = fetched.response.isOk() ? parseManifest (fetched.response.body) : Json::Value (Json::objectValue);
    fetched.newer = VersionText (settings.programVersion).isLowerThan (VersionText (textOf (fetched.manifest, "version")));
    return fetched;
}

/** A new empty file in the temporary folder, created exclusively: two instances downloading at
    the same time never write into one file. Empty when none could be made. */
std::string makeDownloadFile()
{
    std::string path = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("zunt_update_XXXXXX").getFullPathName().toStdString();
    const int descriptor = ::mkstemp (path.data());
    if (descriptor < 0)
        return {};
    ::close (descriptor);
    return path;
}

bool isStandalone (const NativeContext& context)
{
    return context.processor != nullptr && context.processor->wrapperType == juce::AudioProcessor::wrapperType_Standalone;
}

void check (NativeContext& context) { context.result = UpdateCommands::checkForUpdate (UpdateCommands::manifestUrl (isStandalone (context))); }

void download (NativeContext& context)
{
    context.result = Json::Value (Json::objectValue);
    context.result["rc"] = false;
    Download& current = theDownload();
    const std::lock_guard<std::mutex> guard (current.lock);
    if (current.thread != nullptr && current.thread->isDone())
        current.thread.reset();
    if (current.thread != nullptr)
        return;
    const NetworkSettings settings = NetworkSettings::current();
    const Fetched fetched = fetchManifest (settings, UpdateCommands::manifestUrl (isStandalone (context)));
    const Json::Value& manifest = fetched.manifest;
    const Json::Value& size = manifest["size"];
    if (! fetched.newer || ! size.isIntegral() || size.asInt64() < 0)
        return;
    const std::string temporary = makeDownloadFile();
    if (temporary.empty())
        return;
    UpdateDownloadThread::Setup setup {
        std::make_shared<InstallerDownloader> (settings.download, size.asInt64(), textOf (manifest, "sha256")),
        juce::File::getSpecialLocation (juce::File::userDocumentsDirectory),
        [launcher = settings.installerLauncher] (const juce::File& installer) {
            return DetachedLauncher::start (launcher, installer.getFullPathName().toStdString());
        }
    };
    current.thread = std::make_unique<UpdateDownloadThread> (textOf (manifest, "url"), temporary, setup);
    current.thread->begin();
    context.result["rc"] = true;
}

void progress (NativeContext& context)
{
    Json::Value reply (Json::objectValue);
    Download& current = theDownload();
    const std::lock_guard<std::mutex> guard (current.lock);
    if (current.thread == nullptr)
        reply["rc"] = false;
    else if (! current.thread->isDone())
    {
        double total = 0, now = 0;
        current.thread->getProgress (total, now);
        reply["total"] = total;
        reply["now"] = now;
        reply["rc"] = true;
    }
    else
    {
        bool moved = false;
        std::string error;
        reply["allok"] = current.thread->getResult (moved, error);
        reply["move_ok"] = moved;
        reply["dst"] = current.thread->getDestination();
        reply["error"] = error;
        reply["rc"] = false;
    }
    context.result = reply;
}
} // namespace

UpdateCommands::UpdateCommands()
{
    registerCommands ({ { "Update.Check", check }, { "Update.Download", download }, { "Update.getProgress", progress } }, Runs::freely);
}

std::string UpdateCommands::manifestUrl (bool standalone)
{
    return NetworkSettings::current().updateBaseUrl + (standalone ? "/zunt_standalone/linux/x64/latest" : "/zunt/linux/x64/latest");
}

Json::Value UpdateCommands::checkForUpdate (const std::string& url)
{
    const Fetched fetched = fetchManifest (NetworkSettings::current(), url);
    Json::Value reply (Json::objectValue);
    reply["rc"] = fetched.response.completed;
    reply["error"] = fetched.response.completed ? std::string() : fetched.response.error;
    if (! fetched.response.completed)
        return reply;
    reply["version"] = textOf (fetched.manifest, "version");
    reply["url"] = textOf (fetched.manifest, "url");
    reply["update_available"] = fetched.newer;
    return reply;
}
