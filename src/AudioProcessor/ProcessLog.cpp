#include "ProcessLog.h"

#include <juce_core/juce_core.h>

#include <mutex>

/** The file logger of the process. The enciphered writer replaces it once it exists; until then
    the lines are written as they are, to a file whose name does not claim otherwise. */
struct ProcessLog::Writer
{
    explicit Writer (const juce::File& file) : logger (file, {}, 0x40000) {}
    juce::FileLogger logger;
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
    return juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("Zunt/Log").getFullPathName().toStdString();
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

ProcessLog::ProcessLog()
{
    const juce::File logFolder (folder());
    logFolder.createDirectory();
    writer = std::make_unique<Writer> (logFolder.getChildFile ("Zunt.log"));
    juce::Logger::setCurrentLogger (&writer->logger);
}

ProcessLog::~ProcessLog()
{
    // A new log may already be current when the last holder of this one lets go.
    if (juce::Logger::getCurrentLogger() == &writer->logger)
        juce::Logger::setCurrentLogger (nullptr);
}
