#include "StandaloneContext.h"

#include "QMChannelRemappingAudioSource.h"

#include <atomic>
#include <mutex>

namespace
{
std::atomic<juce::AudioDeviceManager*> deviceManager { nullptr };
std::atomic<QMChannelRemappingAudioSource*> remappingSource { nullptr };
std::atomic<bool> configurationMode { false };
std::mutex errorLock;
std::string lastDeviceError;
} // namespace

namespace StandaloneContext
{
void setDeviceManager (juce::AudioDeviceManager* manager) { deviceManager.store (manager); }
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
void setConfigurationMode (bool on) { configurationMode.store (on); }
bool isConfigurationMode() { return configurationMode.load(); }
} // namespace StandaloneContext
