// The standalone window on the dummy device under the private X server: the first start, the
// stored position, the settings keys across a restart, reset, and a device that will not open.

#include "StandaloneTestSupport.h"

#include "QMAudioEditor.h"
#include "QMAudioProcessor.h"
#include "QMChannelRemappingAudioSource.h"
#include "StandaloneContext.h"
#include "StandaloneFilterWindow.h"
#include "ZuntPluginStandalone.h"

#include "AmpModel.h"
#include "BlockModel.h"
#include "ProjectModel.h"
#include "SigPathModel.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <fstream>
#include <functional>

using namespace standalonetest;

namespace
{
/** A settings file of its own, read back from disk by every reopen. */
struct SettingsFile
{
    testsupport::TemporaryFolder folder;
    juce::File path { juce::String (folder / "ZUNT AMP.settings") };
    std::unique_ptr<juce::PropertiesFile> file;

    SettingsFile() { reopen(); }
    void reopen()
    {
        if (file != nullptr)
            file->saveIfNeeded();
        file = std::make_unique<juce::PropertiesFile> (path, ZuntPluginStandalone::settingsOptions());
    }
};

/** The window with its device manager (dummy type only) and remapping source, as the
    application wires them. */
struct WindowRig
{
    explicit WindowRig (juce::PropertySet& settings, DummyAudioDeviceType::Config config = {},
                        const std::function<void (juce::AudioDeviceManager&)>& beforeWindow = {})
    {
        type = new DummyAudioDeviceType (config);
        manager.addAudioDeviceType (std::unique_ptr<juce::AudioIODeviceType> (type));
        if (beforeWindow)
            beforeWindow (manager);
        remapping = std::make_unique<QMChannelRemappingAudioSource> (manager);
        window = std::make_unique<StandaloneFilterWindow> ("ZUNT AMP", juce::Colours::black, &settings, manager, remapping.get());
    }

    ~WindowRig()
    {
        window.reset();
        manager.closeAudioDevice();
    }

    QMAudioProcessor& processor() { return *static_cast<QMAudioProcessor*> (window->getProcessor()); }

    juce::AudioDeviceManager manager;
    DummyAudioDeviceType* type = nullptr;
    std::unique_ptr<QMChannelRemappingAudioSource> remapping;
    std::unique_ptr<StandaloneFilterWindow> window;
};

juce::Rectangle<int> centredBounds()
{
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    return juce::Rectangle<int> (StandaloneFilterWindow::kWidth, StandaloneFilterWindow::kHeight).withCentre (display->userArea.getCentre());
}

Json::Value shippedDefaultModel()
{
    std::ifstream file (std::string (ZUNT_BUILD_INSTALL_FOLDER) + "/HTML/Config/defaultAppModel.json");
    Json::Value model;
    Json::Reader().parse (file, model);
    return model;
}
} // namespace

// No settings yet: the default device opens, the window is centred at its fixed size, and the
// processor shows the page set's default amp.
TEST (StandaloneWindow, FirstStartOpensTheDefaultDeviceCentredWithTheDefaultAmp)
{
    ASSERT_FALSE (displayName().empty()) << "no X server could start";
    SettingsFile settings;
    WindowRig rig (*settings.file);
    EXPECT_TRUE (rig.window->getDeviceError().isEmpty()) << rig.window->getDeviceError();
    ASSERT_NE (rig.manager.getCurrentAudioDevice(), nullptr);
    EXPECT_EQ (rig.manager.getCurrentAudioDevice()->getName(), "Dummy Device");
    EXPECT_EQ (rig.window->getBounds(), centredBounds());

    const Json::Value model = shippedDefaultModel();
    ASSERT_TRUE (model.isObject());
    AmpModel& amp = *rig.processor().getAppModel().project()->amp();
    EXPECT_EQ (amp.getString ("ampName"), model["project"]["ampName"].asString());
    // The shipped blocks in their order (the model may add fixed blocks of its own).
    std::vector<std::string> shown;
    for (int i = 0; i < amp.sigPath()->blockCount(); ++i)
        shown.push_back (amp.sigPath()->blockAt (i)->getString ("id"));
    auto next = shown.begin();
    for (const Json::Value& block : model["project"]["amp"]["sigPath"]["blocks"]["items"])
    {
        next = std::find (next, shown.end(), block["id"].asString());
        ASSERT_NE (next, shown.end()) << block["id"].asString() << " missing or out of order";
    }
    EXPECT_EQ (rig.remapping->getAmpMatchingStage(), -1);
    ASSERT_NE (rig.window->getEditor(), nullptr);

    // The device plays the processor: its callback runs and what it plays is finite.
    auto figures = rig.type->getFigures();
    EXPECT_TRUE (runMessageLoopUntil ([&] { return figures->blocks.load() >= 4; }, 20s));
    EXPECT_TRUE (figures->finite.load());
}

// A stored position of -100 in either coordinate centres the window; any other is taken.
TEST (StandaloneWindow, StoredPositionPlacesOrCentresTheWindow)
{
    struct Case
    {
        int x, y;
        bool centred;
    };
    for (const Case c : { Case { 200, -100, true }, Case { -100, 150, true }, Case { 200, 150, false } })
    {
        SCOPED_TRACE (juce::String (c.x) + ", " + juce::String (c.y));
        SettingsFile settings;
        settings.file->setValue ("windowX", c.x);
        settings.file->setValue ("windowY", c.y);
        WindowRig rig (*settings.file);
        const juce::Rectangle<int> expected = c.centred ? centredBounds() : juce::Rectangle<int> (c.x, c.y, 860, 624);
        EXPECT_EQ (rig.window->getBounds(), expected);
    }
}

// What the window stores when it closes is what the next start opens with: the device setup, the
// channel maps, the processor's state and the position.
TEST (StandaloneWindow, SettingsSurviveARestart)
{
    SettingsFile settings;
    juce::MemoryBlock firstState;
    {
        WindowRig rig (*settings.file);
        rig.remapping->setInputChannelMapping (0, 1);
        rig.remapping->setInputChannelMapping (1, 0);
        auto setup = rig.manager.getAudioDeviceSetup();
        setup.sampleRate = 48000.0;
        ASSERT_TRUE (rig.manager.setAudioDeviceSetup (setup, true).isEmpty());
        rig.window->setTopLeftPosition (120, 90);
        rig.processor().getStateInformation (firstState);
    }
    settings.reopen();
    EXPECT_EQ (settings.file->getIntValue ("windowX"), 120);
    EXPECT_EQ (settings.file->getIntValue ("windowY"), 90);
    auto mappings = settings.file->getXmlValue ("ChannelRemapping");
    ASSERT_NE (mappings, nullptr);
    EXPECT_EQ (mappings->getStringAttribute ("inputs"), "1 0");
    juce::MemoryBlock stored;
    ASSERT_TRUE (stored.fromBase64Encoding (settings.file->getValue ("filterState")));
    EXPECT_EQ (stored, firstState);

    WindowRig again (*settings.file);
    EXPECT_EQ (again.remapping->getRemappedInputChannel (0), 1);
    EXPECT_EQ (again.remapping->getRemappedInputChannel (1), 0);
    EXPECT_EQ (again.manager.getCurrentAudioDevice()->getCurrentSampleRate(), 48000.0);
    EXPECT_EQ (again.window->getBounds(), juce::Rectangle<int> (120, 90, 860, 624));
    juce::MemoryBlock secondState;
    again.processor().getStateInformation (secondState);
    EXPECT_EQ (secondState, firstState);
}

// Reset makes a new processor on the default model and drops the stored state until the window
// closes, when the current state is written again.
TEST (StandaloneWindow, ResetDropsTheStoredStateUntilClosing)
{
    SettingsFile settings;
    settings.file->setValue ("filterState", "not a state");
    {
        WindowRig rig (*settings.file);
        const std::string before = rig.processor().getInstanceId();
        rig.window->resetFilter();
        ASSERT_NE (rig.window->getProcessor(), nullptr);
        EXPECT_NE (rig.processor().getInstanceId(), before) << "a new processor";
        EXPECT_FALSE (settings.file->containsKey ("filterState"));
        EXPECT_NE (rig.window->getEditor(), nullptr);
    }
    EXPECT_TRUE (settings.file->containsKey ("filterState"));
}

// A device that will not open leaves the program running with the device's own error kept for
// the page.
TEST (StandaloneWindow, ADeviceThatFailsToOpenLeavesTheWindowRunningWithItsError)
{
    DummyAudioDeviceType::Config broken;
    broken.deviceNames = { "Broken" };
    broken.failingDeviceName = "Broken";
    SettingsFile settings;
    WindowRig rig (*settings.file, broken);
    EXPECT_EQ (rig.window->getDeviceError(), DummyAudioDeviceType::kOpenFailure);
    EXPECT_NE (rig.window->getProcessor(), nullptr);
    EXPECT_NE (rig.window->getEditor(), nullptr);
}

// The configuration mode follows "config" anywhere in the command line, case-sensitive.
TEST (StandaloneWindow, ConfigurationModeFollowsTheCommandLine)
{
    struct Case
    {
        const char* commandLine;
        bool mode;
    };
    for (const Case c : { Case { "-config", true }, Case { "--reconfigure now", true }, Case { "-Config", false }, Case { "", false } })
    {
        SCOPED_TRACE (c.commandLine);
        EXPECT_EQ (StandaloneContext::isConfigurationCommandLine (c.commandLine), c.mode);
    }
}

// The program's editor serves the audio-settings commands and reports its run mode; without a
// published device manager (a plug-in) the same editor has no device commands.
TEST (StandaloneWindow, ItsEditorAnswersTheDeviceCommandsAndTheRunMode)
{
    ASSERT_FALSE (displayName().empty()) << "no X server could start";
    struct Case
    {
        bool published;
        bool configuration;
        const char* runMode;
    };
    for (const Case c : { Case { true, false, "standalone" }, Case { true, true, "standalone-config" }, Case { false, false, "standalone" } })
    {
        SCOPED_TRACE (std::string ("run mode ") + c.runMode + (c.published ? ", published" : ", not published"));
        SettingsFile settings;
        juce::AudioDeviceManager* published = nullptr;
        StandaloneContext::setConfigurationMode (c.configuration);
        {
            // Published before the window, as the application does: the editor reads it when made.
            WindowRig rig (*settings.file, {}, [&] (juce::AudioDeviceManager& manager) {
                published = c.published ? &manager : nullptr;
                StandaloneContext::setDeviceManager (published);
            });
            ASSERT_NE (rig.window->getEditor(), nullptr);
            auto& editor = *static_cast<QMAudioEditor*> (rig.window->getEditor());

            Json::Value info;
            editor.dispatchNativeCall ("DSP.getInfo", Json::Value(), info);
            EXPECT_EQ (info["run_mode"].asString(), c.runMode);

            Json::Value devices;
            editor.dispatchNativeCall ("Standalone.getDeviceInfo", Json::Value(), devices);
            if (c.published)
                EXPECT_TRUE (devices.isObject()) << devices.toStyledString();
            else
                EXPECT_TRUE (devices.isNull()) << devices.toStyledString();
        }
        StandaloneContext::setDeviceManager (nullptr);
        StandaloneContext::setConfigurationMode (false);
    }
}
