#include "ZuntPluginStandalone.h"

#include "DummyAudioDeviceType.h"
#include "Log.h"
#include "ProcessServices.h"
#include "QMChannelRemappingAudioSource.h"
#include "StandaloneContext.h"
#include "StandaloneFilterWindow.h"
#include "UnitLink.h"

#include <atomic>
#include <csignal>

namespace
{
std::atomic<bool> quitSignalled { false };

extern "C" void onQuitSignal (int) { quitSignalled.store (true); }
} // namespace

/** Turns SIGTERM and SIGINT into a quit on the message thread: the handler only sets a flag. */
class ZuntPluginStandalone::QuitSignalWatch : private juce::Timer
{
public:
    QuitSignalWatch()
    {
        struct sigaction action {};
        action.sa_handler = onQuitSignal;
        sigemptyset (&action.sa_mask);
        sigaction (SIGTERM, &action, nullptr);
        sigaction (SIGINT, &action, nullptr);
        startTimer (50);
    }

private:
    void timerCallback() override
    {
        if (! quitSignalled.exchange (false))
            return;
        if (auto* app = juce::JUCEApplicationBase::getInstance())
            app->systemRequestedQuit();
    }
};

ZuntPluginStandalone::ZuntPluginStandalone() = default;
ZuntPluginStandalone::~ZuntPluginStandalone()
{
    StandaloneContext::setRemappingSource (nullptr);
    StandaloneContext::setDeviceManager (nullptr);
}

juce::PropertiesFile::Options ZuntPluginStandalone::settingsOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "ZUNT AMP";
    options.filenameSuffix = "settings";
    options.osxLibrarySubFolder = "Application Support";
    return options;
}

void ZuntPluginStandalone::addDeviceTypes()
{
    DummyAudioDeviceType::Config config;
    config.reportFile = DummyAudioDeviceType::reportFileFromEnvironment();
    auto dummy = std::make_unique<DummyAudioDeviceType> (config);
    const bool dummyOnly = juce::SystemStats::getEnvironmentVariable ("ZUNT_AUDIO", {}) == "dummy";
    if (! dummyOnly)
    {
        juce::OwnedArray<juce::AudioIODeviceType> types;
        deviceManager.createAudioDeviceTypes (types);
        while (! types.isEmpty())
            deviceManager.addAudioDeviceType (std::unique_ptr<juce::AudioIODeviceType> (types.removeAndReturn (0)));
    }
    // Last: a real device is always preferred when there is one.
    deviceManager.addAudioDeviceType (std::move (dummy));
}

void ZuntPluginStandalone::initialise (const juce::String& commandLine)
{
    services = ProcessServices::acquire();
    quitSignals = std::make_unique<QuitSignalWatch>();
    // Before the window: its editor reads both when it is made.
    StandaloneContext::setConfigurationMode (StandaloneContext::isConfigurationCommandLine (commandLine.toStdString()));
    StandaloneContext::setDeviceManager (&deviceManager);
    addDeviceTypes();
    remapping = std::make_unique<QMChannelRemappingAudioSource> (deviceManager);
    StandaloneContext::setRemappingSource (remapping.get());

    const juce::PropertiesFile::Options options = settingsOptions();
    // Held open for the whole run, as the page's MIDI tools expect; nothing is sent to it.
    const auto midiOutputs = juce::MidiOutput::getAvailableDevices();
    if (! midiOutputs.isEmpty())
        midiOutput = juce::MidiOutput::openDevice (midiOutputs[0].identifier);
    options.getDefaultFile().getParentDirectory().createDirectory();
    properties = std::make_unique<juce::ApplicationProperties>();
    properties->setStorageParameters (options);

    // Before the window: its editor finds the link when it is made.
    link = UnitLink::make (deviceManager);
    UnitLink::install (link);
    window = std::make_unique<StandaloneFilterWindow> ("ZUNT AMP", juce::Colours::black, properties->getUserSettings(),
                                                       deviceManager, remapping.get());
    if (remapping->isNeedToAutoMuteInput())
        remapping->setAutoMuteInput (true);
    window->setUsingNativeTitleBar (true);
    window->setTitleBarButtonsRequired (juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton, false);
    window->setVisible (true);
    window->setResizable (false, false);

    StandaloneContext::setLastDeviceError (window->getDeviceError().toStdString());
    log (__FILE__, __LINE__, "standalone started: device %s, error '%s'", deviceManager.getCurrentAudioDeviceType().toRawUTF8(),
         window->getDeviceError().toRawUTF8());
    // Last: a unit already plugged in is checked at once, with everything it reaches made.
    link->registerUsbDeviceNotification();
}

void ZuntPluginStandalone::closeUnitLink()
{
    UnitLink::install (nullptr);
    if (link == nullptr)
        return;
    // No USB change may start a check while the running ones are waited for.
    link->stopWatching();
    // A connect or sync thread may be waiting for this thread to open or close the unit's ports:
    // the loop keeps running until they end, so the link's destructor does not wait on them.
    constexpr int kStepMs = 10, kLimitMs = 10000;
    for (int waited = 0; link->hasRunningThreads() && waited < kLimitMs; waited += kStepMs)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (kStepMs);
    link.reset();
}

void ZuntPluginStandalone::shutdown()
{
    window.reset();
    closeUnitLink();
    if (properties != nullptr)
        properties->closeFiles();
    properties.reset();
    quitSignals.reset();
    deviceManager.closeAudioDevice();
    StandaloneContext::setRemappingSource (nullptr);
    remapping.reset();
    services.reset();
}
