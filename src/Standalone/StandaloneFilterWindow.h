#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>

#include <memory>

class QMAudioEditor;
class QMChannelRemappingAudioSource;

/** The standalone program's main window: owns its one processor, plays it on the device through
    an AudioProcessorPlayer, shows the page editor as its content and keeps the settings file's
    keys: "audioSetup", "ChannelRemapping", "filterState", "windowX" and "windowY" (read when it
    opens, written when it closes). Its options menu offers the audio settings and state files.

    Threads: the message thread only; the player is the one bridge to the audio thread. */
class StandaloneFilterWindow : public juce::DocumentWindow, private juce::Button::Listener
{
public:
    static constexpr int kWidth = 860;
    static constexpr int kHeight = 624;
    /** A stored position with this value for either coordinate centres the window. */
    static constexpr int kCentred = -100;

    /** Opens the device (the saved setup, else the default; a device that fails leaves the
        program running with the error kept), makes the processor and loads the saved state. */
    StandaloneFilterWindow (const juce::String& title, juce::Colour background, juce::PropertySet* settings,
                            juce::AudioDeviceManager& deviceManager, QMChannelRemappingAudioSource* remapping);
    /** Saves the keys, then deletes the processor. */
    ~StandaloneFilterWindow() override;

    void resized() override;
    void closeButtonPressed() override;

    virtual void showAudioSettingsDialog();
    /** File choosers for a state file holding exactly the processor's state chunk. */
    void saveState();
    void loadState();
    /** A new processor on the installation's default model; "filterState" is removed. */
    void resetFilter();

    /** The text opening the device returned (empty: it opened as asked). */
    const juce::String& getDeviceError() const { return deviceError; }
    juce::AudioProcessor* getProcessor() const { return processor.get(); }
    /** The page editor the content shows (null without a processor). */
    QMAudioEditor* getEditor() const { return editor; }

private:
    void buttonClicked (juce::Button*) override;
    void createFilter();
    void deleteFilter();
    void showEditor();
    void openDevice();
    void restorePosition();
    juce::File stateFileLocation() const;

    juce::PropertySet* const settings;
    std::unique_ptr<juce::AudioProcessor> processor;
    juce::AudioProcessorPlayer player;
    juce::TextButton optionsButton { "options" };
    juce::String deviceError;
    juce::AudioDeviceManager& deviceManager;
    QMChannelRemappingAudioSource* const remapping;
    /** The processor's persistent page editor, which the content (its wrapper) shows. */
    QMAudioEditor* editor = nullptr;
    /** The page host's window inside this window, and this window's focus followed. */
    std::unique_ptr<juce::FileChooser> chooser;
};
