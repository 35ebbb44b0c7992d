/*
 * Shares one set of process-wide services among holders through a shared_ptr. A weak_ptr remembers
 * the current set without keeping it alive, so the last release runs the destructor and a later
 * acquire builds a fresh set. The constructor applies the network settings, starts crash handling
 * when there is a log folder and installs the usage poster last; the destructor takes the poster,
 * the upload and the crash handler away in that order.
 */
#include "ProcessServices.h"

#include "BuildInfo.h"
#include "CrashHandler.h"
#include "CrashReportUploader.h"
#include "DetachedLauncher.h"
#include "Log.h"
#include "LogFolder.h"
#include "NetworkSettings.h"
#include "ProgramHooks.h"
#include "UsageReportPoster.h"
#include "ZuntAmpHelper.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <mutex>

namespace
{
std::mutex servicesLock;
std::weak_ptr<ProcessServices> openServices; // under servicesLock

void applyUserNetworkSettings()
{
    const std::string path = ProcessServices::networkSettingsPath();
    // Without the file the function returns before replace, so the settings in force stay as they
    // are.
    if (! ZuntAmpHelper::exists (path))
        return;
    std::string problems;
    NetworkSettings::replace (NetworkSettings::withOverrides (NetworkSettings::current(), ZuntAmpHelper::readFile (path), problems));
    if (! problems.empty())
        log (__FILE__, __LINE__, "network settings %s: kept the defaults of %s", path.c_str(), problems.c_str());
}

/** Upload thread: the message goes to the message thread, which shows it without waiting for it. */
void tellTheUser (const CrashUploadResults& results, const std::string& folder)
{
    const auto notice = CrashReportUploader::noticeFor (results, folder);
    if (! notice)
        return;
    // The lambda runs after this function has returned, so it holds copies of the notice and the
    // folder rather than references.
    juce::MessageManager::callAsync ([shown = *notice, folder] {
        // JUCE owns the callback and deletes it once the box has closed. It is null when the
        // notice opens no folder, and closing the box then does nothing more.
        auto* const closed = ! shown.opensFolder ? nullptr : juce::ModalCallbackFunction::create ([folder] (int) {
            DetachedLauncher::start (DetachedLauncher::kDesktopOpener, folder);
        });
        juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, juce::String (shown.title),
                                                juce::String (shown.text), {}, nullptr, closed);
    });
}
} // namespace

std::shared_ptr<ProcessServices> ProcessServices::acquire()
{
    const std::lock_guard<std::mutex> lock (servicesLock);
    std::shared_ptr<ProcessServices> services = openServices.lock();
    if (services == nullptr)
    {
        // The constructor is private, which rules out make_shared. Building under the lock keeps
        // two first callers from each making a set.
        services.reset (new ProcessServices());
        openServices = services;
    }
    return services;
}

bool ProcessServices::isOpen()
{
    const std::lock_guard<std::mutex> lock (servicesLock);
    return ! openServices.expired();
}

std::string ProcessServices::networkSettingsPath()
{
    return ZuntAmpHelper::joinPath (ZuntAmpHelper::getUserFolder(), "network.json");
}

ProcessServices::ProcessServices()
{
    // First: the poster and the upload take the settings of the moment.
    applyUserNetworkSettings();
    const std::string logFolder = LogFolder::prepareUserLogFolder();
    // With no log folder there is neither handler nor upload, and crashHandlerInstalled stays
    // false for the destructor.
    if (! logFolder.empty())
    {
        crashHandlerInstalled = CrashHandler::install ({ logFolder, nullptr, BuildInfo::getModuleVersion() });
        crashUpload = std::make_unique<PendingCrashUpload> (
            CrashReportUploader::settingsFor (logFolder),
            [logFolder] (const CrashUploadResults& results) { tellTheUser (results, logFolder); });
    }
    ProgramHooks::setUsagePoster (std::make_shared<UsageReportPoster>());
}

ProcessServices::~ProcessServices()
{
    ProgramHooks::setUsagePoster (nullptr);
    crashUpload.reset();
    // Uninstalls only what this set installed itself.
    if (crashHandlerInstalled)
        CrashHandler::uninstall();
}
