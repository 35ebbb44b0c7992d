#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_data_structures/juce_data_structures.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ProcessServices;
class QMChannelRemappingAudioSource;
class StandaloneFilterWindow;
class UnitLink;

/** The standalone program: owns the audio device manager, the channel-remapping source, the
    settings file and the main window, and publishes the first two for the page commands and the
    chain (StandaloneContext).

    Audio devices: JUCE's types (ALSA, JACK) and, last, the dummy type; with ZUNT_AUDIO=dummy in
    the environment the dummy type alone. SIGTERM and SIGINT ask the program to quit as the close
    button does, so the settings are saved.

    Threads: the message thread only. */
class ZuntPluginStandalone : public juce::JUCEApplication
{
public:
    ZuntPluginStandalone();
    ~ZuntPluginStandalone() override;

    const juce::String getApplicationName() override { return "ZUNT AMP"; }
    const juce::String getApplicationVersion() override { return "1.0.2"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void systemRequestedQuit() override { quit(); }

    /** The settings file's options: "ZUNT AMP", suffix "settings", JUCE's per-user folder. */
    static juce::PropertiesFile::Options settingsOptions();

    StandaloneFilterWindow* getWindow() const { return window.get(); }

private:
    class QuitSignalWatch;
    void addDeviceTypes();
    void closeUnitLink();

    juce::AudioDeviceManager deviceManager;
    std::unique_ptr<QMChannelRemappingAudioSource> remapping;
    /** The hardware unit's connection, installed for the window's editor. */
    std::shared_ptr<UnitLink> link;
    std::unique_ptr<StandaloneFilterWindow> window;
    std::unique_ptr<juce::ApplicationProperties> properties;
    std::unique_ptr<juce::MidiOutput> midiOutput;
    std::unique_ptr<QuitSignalWatch> quitSignals;
    /** The crash handler, the upload of what an earlier run's crash left, the usage poster. */
    std::shared_ptr<ProcessServices> services;
};
