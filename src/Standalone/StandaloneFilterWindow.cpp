#include "StandaloneFilterWindow.h"

#include "DummyAudioDeviceType.h"
#include "Log.h"
#include "QMAudioEditor.h"
#include "QMAudioEditorWrapper.h"
#include "QMAudioProcessor.h"
#include "QMChannelRemappingAudioSource.h"

namespace
{
constexpr int kPlayRate = 44100;
constexpr int kPlayBlock = 512;
constexpr const char* kNoDeviceError = "No audio device could be opened";

enum MenuItem
{
    kAudioSettings = 1,
    kSaveState,
    kLoadState,
    kResetState,
};
} // namespace

StandaloneFilterWindow::StandaloneFilterWindow (const juce::String& title, juce::Colour background,
                                                juce::PropertySet* settingsToUse, juce::AudioDeviceManager& devices,
                                                QMChannelRemappingAudioSource* remappingSource)
    : juce::DocumentWindow (title, background, juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton),
      settings (settingsToUse),
      deviceManager (devices),
      remapping (remappingSource)
{
    optionsButton.addListener (this);
    optionsButton.setTriggeredOnMouseDown (true);
    juce::Component::addAndMakeVisible (optionsButton);

    createFilter();
    if (processor == nullptr)
    {
        juce::JUCEApplicationBase::quit();
        return;
    }
    processor->setPlayConfigDetails (2, 2, kPlayRate, kPlayBlock);
    deviceManager.addAudioCallback (&player);
    deviceManager.addMidiInputDeviceCallback ({}, &player);
    player.setProcessor (processor.get());
    openDevice();

    if (settings != nullptr)
    {
        if (auto mappings = settings->getXmlValue ("ChannelRemapping"); mappings != nullptr && remapping != nullptr)
            remapping->restoreFromXml (*mappings);
        juce::MemoryBlock state;
        if (state.fromBase64Encoding (settings->getValue ("filterState")) && state.getSize() > 0)
            processor->setStateInformation (state.getData(), int (state.getSize()));
    }
    showEditor();
    restorePosition();
}

StandaloneFilterWindow::~StandaloneFilterWindow()
{
    if (settings != nullptr)
    {
        settings->setValue ("windowX", getX());
        settings->setValue ("windowY", getY());
        if (auto setup = deviceManager.createStateXml())
            settings->setValue ("audioSetup", setup.get());
        if (remapping != nullptr)
            settings->setValue ("ChannelRemapping", remapping->createXml().get());
    }
    deviceManager.removeMidiInputDeviceCallback ({}, &player);
    deviceManager.removeAudioCallback (&player);
    if (settings != nullptr && processor != nullptr)
    {
        // The amp as last loaded is what the next start shows, not unsaved edits to it.
        if (editor != nullptr)
            editor->restoreCurrentAmp();
        juce::MemoryBlock state;
        processor->getStateInformation (state);
        settings->setValue ("filterState", state.toBase64Encoding());
    }
    deleteFilter();
}

void StandaloneFilterWindow::createFilter()
{
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
    processor.reset (createPluginFilter());
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
}

void StandaloneFilterWindow::deleteFilter()
{
    player.setProcessor (nullptr);
    if (remapping != nullptr)
        remapping->setEditor (nullptr);
    // The showing ends before the wrapper it belongs to.
    editor = nullptr;
    if (processor != nullptr && getContentComponent() != nullptr)
        clearContentComponent();
    processor.reset();
}

void StandaloneFilterWindow::showEditor()
{
    juce::AudioProcessorEditor* const created = processor->createEditorIfNeeded();
    setContentOwned (created, true);
    if (auto* wrapper = dynamic_cast<QMAudioEditorWrapper*> (created))
        editor = &wrapper->getEditor();
    if (remapping != nullptr)
        remapping->setEditor (editor);
}

void StandaloneFilterWindow::openDevice()
{
    std::unique_ptr<juce::XmlElement> saved = settings != nullptr ? settings->getXmlValue ("audioSetup") : nullptr;
    deviceError = deviceManager.initialise (processor->getTotalNumInputChannels(), processor->getTotalNumOutputChannels(),
                                            saved.get(), true, {}, nullptr);
    if (deviceManager.getCurrentAudioDevice() != nullptr)
        return;
    // Nothing opened: the program goes on with the dummy device, and the page shows why.
    if (deviceError.isEmpty())
        deviceError = kNoDeviceError;
    log (__FILE__, __LINE__, "[ERROR] audio device: %s", deviceError.toRawUTF8());
    bool onDummy = false;
    for (auto* type : deviceManager.getAvailableDeviceTypes())
        if (type->getTypeName() == DummyAudioDeviceType::kTypeName)
        {
            deviceManager.setCurrentAudioDeviceType (type->getTypeName(), false);
            onDummy = deviceManager.getCurrentAudioDevice() != nullptr;
        }
    // Besides the page's audio settings, which read the error, the player is told at once.
    const juce::String message = deviceError
                                 + (onDummy ? TRANS ("\n\nThe program plays on its dummy device until another device is chosen.")
                                            : juce::String());
    juce::MessageManager::callAsync ([message] {
        if (! juce::Desktop::getInstance().getDisplays().displays.isEmpty())
            juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, TRANS ("Audio device"), message);
    });
}

void StandaloneFilterWindow::restorePosition()
{
    const int x = settings != nullptr ? settings->getIntValue ("windowX", kCentred) : kCentred;
    const int y = settings != nullptr ? settings->getIntValue ("windowY", kCentred) : kCentred;
    if (x == kCentred || y == kCentred)
        centreWithSize (kWidth, kHeight);
    else
        setBoundsConstrained ({ x, y, kWidth, kHeight });
}

void StandaloneFilterWindow::resized()
{
    juce::DocumentWindow::resized();
    optionsButton.setBounds (8, 6, 60, juce::jmax (0, getTitleBarHeight() - 8));
}

void StandaloneFilterWindow::closeButtonPressed() { juce::JUCEApplicationBase::quit(); }

void StandaloneFilterWindow::buttonClicked (juce::Button*)
{
    if (processor == nullptr)
        return;
    juce::PopupMenu menu;
    menu.addItem (kAudioSettings, TRANS ("Audio Settings..."));
    menu.addSeparator();
    menu.addItem (kSaveState, TRANS ("Save current state..."));
    menu.addItem (kLoadState, TRANS ("Load a saved state..."));
    menu.addSeparator();
    menu.addItem (kResetState, TRANS ("Reset to default state"));
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (optionsButton),
                        [safe = juce::Component::SafePointer<StandaloneFilterWindow> (this)] (int result) {
                            if (safe == nullptr)
                                return;
                            switch (result)
                            {
                                case kAudioSettings: safe->showAudioSettingsDialog(); break;
                                case kSaveState: safe->saveState(); break;
                                case kLoadState: safe->loadState(); break;
                                case kResetState: safe->resetFilter(); break;
                                default: break;
                            }
                        });
}

void StandaloneFilterWindow::showAudioSettingsDialog()
{
    const int inputs = processor->getTotalNumInputChannels();
    const int outputs = processor->getTotalNumOutputChannels();
    auto selector = std::make_unique<juce::AudioDeviceSelectorComponent> (deviceManager, inputs, inputs, outputs, outputs,
                                                                          true, false, true, false);
    selector->setSize (kWidth, kHeight);
    juce::DialogWindow::LaunchOptions options;
    options.content.setOwned (selector.release());
    options.dialogTitle = TRANS ("Audio Settings");
    options.dialogBackgroundColour = juce::Colours::lightgrey;
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = true;
    options.resizable = false;
    options.launchAsync();
}

juce::File StandaloneFilterWindow::stateFileLocation() const
{
    if (settings == nullptr || ! settings->containsKey ("lastStateFile"))
        return {};
    return juce::File (settings->getValue ("lastStateFile"));
}

void StandaloneFilterWindow::saveState()
{
    chooser = std::make_unique<juce::FileChooser> (TRANS ("Save current state"), stateFileLocation(), "", true);
    chooser->launchAsync (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                              | juce::FileBrowserComponent::warnAboutOverwriting,
                          [this] (const juce::FileChooser& chosen) {
                              const juce::File file = chosen.getResult();
                              if (file == juce::File() || processor == nullptr)
                                  return;
                              juce::MemoryBlock state;
                              processor->getStateInformation (state);
                              if (! file.replaceWithData (state.getData(), state.getSize()))
                                  juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon,
                                                                          TRANS ("Error whilst saving"),
                                                                          TRANS ("Couldn't write to the specified file!"));
                          });
}

void StandaloneFilterWindow::loadState()
{
    chooser = std::make_unique<juce::FileChooser> (TRANS ("Load a saved state"), stateFileLocation(), "", true);
    chooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                          [this] (const juce::FileChooser& chosen) {
                              const juce::File file = chosen.getResult();
                              if (file == juce::File() || processor == nullptr)
                                  return;
                              juce::MemoryBlock state;
                              if (! file.loadFileAsData (state))
                              {
                                  juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon,
                                                                          TRANS ("Error whilst loading"),
                                                                          TRANS ("Couldn't read from the specified file!"));
                                  return;
                              }
                              processor->setStateInformation (state.getData(), int (state.getSize()));
                          });
}

void StandaloneFilterWindow::resetFilter()
{
    deleteFilter();
    createFilter();
    if (processor != nullptr)
    {
        processor->setPlayConfigDetails (2, 2, kPlayRate, kPlayBlock);
        player.setProcessor (processor.get());
        showEditor();
    }
    if (settings != nullptr)
        settings->removeValue ("filterState");
}
