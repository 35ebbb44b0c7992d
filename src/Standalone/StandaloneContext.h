#pragma once

#include <string>

namespace juce
{
class AudioDeviceManager;
}
class QMChannelRemappingAudioSource;

/** What the standalone program publishes process-wide for its page commands and its chain: the
    device manager, the channel-remapping source, the last device error and the configuration
    mode. The plug-in publishes none of them.

    Threads: set by the application on the message thread at start-up and cleared at shut-down;
    read on any thread. The error text is guarded; the rest are atomics. */
namespace StandaloneContext
{
void setDeviceManager (juce::AudioDeviceManager* manager);
juce::AudioDeviceManager* getDeviceManager();

/** Also publishes the source as the chain's remapping and the blocks' amp-matching routing. */
void setRemappingSource (QMChannelRemappingAudioSource* source);
QMChannelRemappingAudioSource* getRemappingSource();

void setLastDeviceError (const std::string& error);
std::string getLastDeviceError();

/** True when the command line holds "config" anywhere (case-sensitive). */
bool isConfigurationCommandLine (const std::string& commandLine);
void setConfigurationMode (bool on);
bool isConfigurationMode();
} // namespace StandaloneContext
