#include "ProcessLog.h"

#include "EncipheredFileLogger.h"
#include "LogFolder.h"
#include "LogPublicKey.h"
#include "ZuntAmpHelper.h"

#include <juce_core/juce_core.h>

#include <mutex>

/** The enciphered log of the process, under the key the installation ships (or the compiled-in
    one); none when the user's log folder cannot be prepared. */
struct ProcessLog::Writer
{
    std::unique_ptr<EncipheredFileLogger> logger =
        EncipheredFileLogger::openUserLog (LogPublicKey::choose ({}, ZuntAmpHelper::getInstallFolder()));
};

namespace
{
std::mutex& logMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::weak_ptr<ProcessLog>& sharedLog()
{
    static std::weak_ptr<ProcessLog> log;
    return log;
}
} // namespace

std::string ProcessLog::folder()
{
    return LogFolder::userLogFolder();
}

std::shared_ptr<ProcessLog> ProcessLog::acquire()
{
    std::lock_guard<std::mutex> lock (logMutex());
    if (auto existing = sharedLog().lock())
        return existing;
    std::shared_ptr<ProcessLog> created (new ProcessLog());
    sharedLog() = created;
    return created;
}

ProcessLog::ProcessLog() : writer (std::make_unique<Writer>())
{
    if (writer->logger != nullptr)
        juce::Logger::setCurrentLogger (writer->logger.get());
}

ProcessLog::~ProcessLog()
{
    // A new log may already be current when the last holder of this one lets go.
    if (writer->logger != nullptr && juce::Logger::getCurrentLogger() == writer->logger.get())
        juce::Logger::setCurrentLogger (nullptr);
}
