#include "StandaloneContext.h"

#include "ProgramHooks.h"
#include "QMChannelRemappingAudioSource.h"
#include "StandaloneNativeCommandHandler.h"

#include <atomic>
#include <mutex>

namespace
{
std::atomic<juce::AudioDeviceManager*> deviceManager { nullptr };
std::atomic<QMChannelRemappingAudioSource*> remappingSource { nullptr };
std::mutex errorLock;
std::string lastDeviceError;
} // namespace

namespace StandaloneContext
{
void setDeviceManager (juce::AudioDeviceManager* manager)
{
    deviceManager.store (manager);
    // Every editor opened while there is a device manager serves the audio-settings commands.
    ProgramHooks::setDeviceCommands (manager == nullptr ? ProgramHooks::FamilyMaker()
                                                        : [] { return std::make_unique<StandaloneNativeCommandHandler>(); });
}
juce::AudioDeviceManager* getDeviceManager() { return deviceManager.load(); }

void setRemappingSource (QMChannelRemappingAudioSource* source)
{
    remappingSource.store (source);
    qm::zunt::setChannelRemapping (source);
    qm::zunt::setAmpMatchingRouting (source);
}

QMChannelRemappingAudioSource* getRemappingSource() { return remappingSource.load(); }

void setLastDeviceError (const std::string& error)
{
    const std::lock_guard<std::mutex> guard (errorLock);
    lastDeviceError = error;
}

std::string getLastDeviceError()
{
    const std::lock_guard<std::mutex> guard (errorLock);
    return lastDeviceError;
}

bool isConfigurationCommandLine (const std::string& commandLine) { return commandLine.find ("config") != std::string::npos; }
void setConfigurationMode (bool on) { ProgramHooks::setConfigurationMode (on); }
bool isConfigurationMode() { return ProgramHooks::isConfigurationMode(); }
} // namespace StandaloneContext
