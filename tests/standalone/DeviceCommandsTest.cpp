// The "Standalone" page commands on a device manager over dummy device types: the description's
// schema, the changes with their error replies, the channel maps they set, and the message thread
// that every device-manager call runs on.

#include "StandaloneTestSupport.h"

#include "QMChannelRemappingAudioSource.h"
#include "StandaloneContext.h"
#include "StandaloneNativeCommandHandler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace standalonetest;

namespace
{
/** A device manager with three dummy types: separate inputs and outputs with a working and a
    failing device; one device for both; none at all. */
struct CommandRig
{
    CommandRig()
    {
        DummyAudioDeviceType::Config config;
        config.deviceNames = { "Dummy Device", "Broken" };
        config.failingDeviceName = "Broken";
        config.inputChannels = 4;
        config.refusedInputChannel = 3;
        config.separateInputsAndOutputs = true;
        type = new DummyAudioDeviceType (config);
        manager.addAudioDeviceType (std::unique_ptr<juce::AudioIODeviceType> (type));
        DummyAudioDeviceType::Config joined;
        joined.typeName = "Joined";
        joined.deviceNames = { "One" };
        manager.addAudioDeviceType (std::make_unique<DummyAudioDeviceType> (joined));
        DummyAudioDeviceType::Config empty;
        empty.typeName = "Empty";
        empty.deviceNames = {};
        manager.addAudioDeviceType (std::make_unique<DummyAudioDeviceType> (empty));
        openError = manager.initialise (2, 2, nullptr, true);
        remapping = std::make_unique<QMChannelRemappingAudioSource> (manager);
        handler = std::make_unique<StandaloneNativeCommandHandler> (StandaloneNativeCommandHandler::Runner(), &manager, remapping.get());
        StandaloneContext::setLastDeviceError ("");
    }

    ~CommandRig() { manager.closeAudioDevice(); }

    Json::Value call (const std::string& command, const Json::Value& argument = Json::Value())
    {
        Json::Value result;
        NativeContext context { nullptr, nullptr, nullptr, command, argument, result };
        handler->handle (context);
        return result;
    }

    juce::AudioDeviceManager manager;
    DummyAudioDeviceType* type = nullptr;
    juce::String openError;
    std::unique_ptr<QMChannelRemappingAudioSource> remapping;
    std::unique_ptr<StandaloneNativeCommandHandler> handler;
};

Json::Value channelArgument (const char* slot, int index, bool enable)
{
    Json::Value argument (Json::objectValue);
    argument["Channel"] = slot;
    argument["ChannelIndex"] = index;
    argument["Enable"] = enable;
    return argument;
}

Json::Value named (const char* key, const char* value)
{
    Json::Value argument (Json::objectValue);
    argument[key] = value;
    return argument;
}
} // namespace

// The description: one entry per device type, each array of the open device filled, the arrays
// of a type without devices null, and the current setup with the default channel slots.
TEST (StandaloneCommands, DeviceInfoDescribesTypesDevicesAndTheCurrentSetup)
{
    CommandRig rig;
    ASSERT_TRUE (rig.openError.isEmpty()) << rig.openError;
    const Json::Value info = rig.call ("Standalone.getDeviceInfo");
    ASSERT_TRUE (info.isObject());
    ASSERT_EQ (info["options"].size(), 3u);

    const Json::Value& dummy = info["options"][0];
    EXPECT_EQ (dummy["name"], "Dummy");
    ASSERT_EQ (dummy["outputs"].size(), 2u);
    EXPECT_EQ (dummy["outputs"][0], "Dummy Device");
    EXPECT_EQ (dummy["outputs"][1], "Broken");
    EXPECT_EQ (dummy["inputs"], dummy["outputs"]);
    ASSERT_EQ (dummy["sampleRate"].size(), 2u);
    EXPECT_EQ (dummy["sampleRate"][0].asDouble(), 44100.0);
    EXPECT_EQ (dummy["sampleRate"][1].asDouble(), 48000.0);
    ASSERT_EQ (dummy["bufferSize"].size(), 3u);
    EXPECT_EQ (dummy["bufferSize"][2].asInt(), 512);
    ASSERT_EQ (dummy["InputChannels"].size(), 4u);
    EXPECT_EQ (dummy["InputChannels"][0]["ChannelName"], "Input 1");
    EXPECT_EQ (dummy["InputChannels"][1]["Enable"], true);
    EXPECT_EQ (dummy["InputChannels"][3]["Enable"], false);
    ASSERT_EQ (dummy["OutputChannels"].size(), 2u);
    EXPECT_EQ (dummy["OutputChannels"][1]["ChannelName"], "Output 2");
    // The machine's MIDI inputs are its own: either none (null) or entries of the given form.
    const Json::Value& midi = dummy["InputMidi"];
    EXPECT_TRUE (midi.isNull() || (midi.isArray() && ! midi.empty() && midi[0].isMember ("DeviceName") && midi[0]["Enable"].isBool()));

    const Json::Value& joined = info["options"][1];
    EXPECT_EQ (joined["name"], "Joined");
    ASSERT_EQ (joined["outputs"].size(), 1u);
    EXPECT_EQ (joined["inputs"], joined["outputs"]) << "a type without separate inputs lists its outputs twice";

    const Json::Value& empty = info["options"][2];
    EXPECT_EQ (empty["name"], "Empty");
    EXPECT_TRUE (empty["outputs"].isNull());
    EXPECT_TRUE (empty["inputs"].isNull());
    EXPECT_EQ (empty["InputChannels"], dummy["InputChannels"]) << "the open device's arrays are in every entry";

    const Json::Value& current = info["current"];
    EXPECT_EQ (current["hasSeparateInputsAndOutputs"], true);
    EXPECT_EQ (current["AudioDeviceType"], "Dummy");
    EXPECT_EQ (current["outputDeviceName"], "Dummy Device");
    EXPECT_EQ (current["inputDeviceName"], "Dummy Device");
    EXPECT_EQ (current["sampleRate"].asDouble(), 44100.0);
    EXPECT_EQ (current["bufferSize"].asInt(), 512);
    EXPECT_EQ (current["inputLeftChannelIndex"], 0);
    EXPECT_EQ (current["inputRightChannelIndex"], 1);
    EXPECT_EQ (current["outputLeftChannelIndex"], 0);
    EXPECT_EQ (current["outputRightChannelIndex"], 1);
    EXPECT_EQ (info["error"], "");
}

// With the device closed the open device's arrays are null, and the setup still names it.
TEST (StandaloneCommands, DeviceInfoWithoutAnOpenDeviceHasNullDeviceArrays)
{
    CommandRig rig;
    rig.manager.closeAudioDevice();
    const Json::Value info = rig.call ("Standalone.getDeviceInfo");
    for (const Json::Value& entry : info["options"])
        for (const char* key : { "sampleRate", "bufferSize", "InputChannels", "OutputChannels" })
        {
            SCOPED_TRACE (key);
            EXPECT_TRUE (entry[key].isNull());
        }
    EXPECT_EQ (info["current"]["outputDeviceName"], "Dummy Device");
}

// Without a device manager the description and the test tone answer null, the changes only the
// error text.
TEST (StandaloneCommands, WithoutADeviceManagerCommandsChangeNothing)
{
    StandaloneNativeCommandHandler handler ({}, nullptr, nullptr);
    StandaloneContext::setDeviceManager (nullptr);
    StandaloneContext::setLastDeviceError ("earlier failure");
    const auto call = [&] (const std::string& command, const Json::Value& argument) {
        Json::Value result;
        NativeContext context { nullptr, nullptr, nullptr, command, argument, result };
        handler.handle (context);
        return result;
    };
    EXPECT_TRUE (call ("Standalone.getDeviceInfo", {}).isNull());
    EXPECT_TRUE (call ("Standalone.PlayTestSound", {}).isNull());
    Json::Value rate (Json::objectValue);
    rate["sampleRate"] = 48000.0;
    EXPECT_EQ (call ("Standalone.SetDeviceSampleRate", rate)["error"], "earlier failure");
    StandaloneContext::setLastDeviceError ("");
}

// Choosing a channel enables it and maps the named slot to it; an empty slot name only enables.
TEST (StandaloneCommands, ChoosingAChannelEnablesItAndMapsItsSlot)
{
    DummyAudioDeviceType::Config four;
    four.inputChannels = four.outputChannels = 4;
    DummyDevices devices (four, 2, 2);
    QMChannelRemappingAudioSource remapping (devices.manager);
    StandaloneNativeCommandHandler handler ({}, &devices.manager, &remapping);
    const auto call = [&] (const std::string& command, const Json::Value& argument) {
        Json::Value result;
        NativeContext context { nullptr, nullptr, nullptr, command, argument, result };
        handler.handle (context);
        return result;
    };
    const auto active = [&] (bool input) {
        auto* device = devices.manager.getCurrentAudioDevice();
        return input ? device->getActiveInputChannels() : device->getActiveOutputChannels();
    };

    EXPECT_EQ (call ("Standalone.SetInputDeviceChannel", channelArgument ("Left", 3, true))["error"], "");
    EXPECT_TRUE (active (true)[3]);
    EXPECT_EQ (remapping.getRemappedInputChannel (0), 3);
    call ("Standalone.SetInputDeviceChannel", channelArgument ("Right", 2, true));
    EXPECT_EQ (remapping.getRemappedInputChannel (1), 2);
    call ("Standalone.SetOutputDeviceChannel", channelArgument ("Right", 3, true));
    EXPECT_TRUE (active (false)[3]);
    EXPECT_EQ (remapping.getRemappedOutputChannel (1), 3);
    EXPECT_EQ (remapping.getRemappedOutputChannel (0), -1);

    call ("Standalone.SetOutputDeviceChannel", channelArgument ("", 2, true));
    EXPECT_TRUE (active (false)[2]);
    EXPECT_EQ (remapping.getRemappedOutputChannel (0), -1) << "no slot named, none mapped";

    // Disabling only closes the channel; the map keeps its entry.
    call ("Standalone.SetInputDeviceChannel", channelArgument ("Left", 3, false));
    EXPECT_FALSE (active (true)[3]);
    EXPECT_EQ (remapping.getRemappedInputChannel (0), 3);
}

// A device that fails to open is reported and leaves the maps as they were; one that opens
// clears its side's map. A change of type never reports an error and clears both maps.
TEST (StandaloneCommands, DeviceChangesReportErrorsAndClearTheirMapsOnlyOnSuccess)
{
    CommandRig rig;
    rig.remapping->setInputChannelMapping (0, 1);
    rig.remapping->setOutputChannelMapping (0, 1);

    {
        // A channel the device refuses is reported, and no slot follows it.
        CommandRig refusing;
        EXPECT_EQ (refusing.call ("Standalone.SetInputDeviceChannel", channelArgument ("Right", 3, true))["error"],
                   DummyAudioDeviceType::kOpenFailure);
        EXPECT_EQ (refusing.remapping->getRemappedInputChannel (1), -1);
    }
    const Json::Value failed = rig.call ("Standalone.SetInputDevice", named ("name", "Broken"));
    EXPECT_EQ (failed["error"], DummyAudioDeviceType::kOpenFailure);
    EXPECT_EQ (rig.remapping->getRemappedInputChannel (0), 1);
    EXPECT_EQ (StandaloneContext::getLastDeviceError(), DummyAudioDeviceType::kOpenFailure);

    const Json::Value opened = rig.call ("Standalone.SetInputDevice", named ("name", "Dummy Device"));
    EXPECT_EQ (opened["error"], "");
    EXPECT_EQ (rig.remapping->getRemappedInputChannel (0), -1);
    EXPECT_EQ (rig.remapping->getRemappedOutputChannel (0), 1) << "the output side keeps its map";
    EXPECT_EQ (rig.call ("Standalone.SetOutputDevice", named ("name", "Dummy Device"))["error"], "");
    EXPECT_EQ (rig.remapping->getRemappedOutputChannel (0), -1);

    rig.remapping->setInputChannelMapping (0, 1);
    EXPECT_EQ (rig.call ("Standalone.SetDeviceType", named ("type", "No Such Type"))["error"], "");
    EXPECT_EQ (rig.remapping->getRemappedInputChannel (0), -1);

    Json::Value rate (Json::objectValue);
    rate["sampleRate"] = 48000.0;
    EXPECT_EQ (rig.call ("Standalone.SetDeviceSampleRate", rate)["error"], "");
    EXPECT_EQ (rig.manager.getCurrentAudioDevice()->getCurrentSampleRate(), 48000.0);
    Json::Value size (Json::objectValue);
    size["bufferSize"] = 128;
    EXPECT_EQ (rig.call ("Standalone.SetDeviceBufferSize", size)["error"], "");
    EXPECT_EQ (rig.manager.getCurrentAudioDevice()->getCurrentBufferSizeSamples(), 128);
}

// From the page's pipe thread every command, the description included, hands its device-manager
// calls to the message thread and returns the same replies.
TEST (StandaloneCommandsThreads, PipeThreadCommandsRunTheirDeviceCallsOnTheMessageThread)
{
    CommandRig rig;
    std::atomic<bool> done { false };
    Json::Value info, changed;
    std::thread pipe ([&] {
        info = rig.call ("Standalone.getDeviceInfo");
        Json::Value rate (Json::objectValue);
        rate["sampleRate"] = 48000.0;
        changed = rig.call ("Standalone.SetDeviceSampleRate", rate);
        done = true;
    });
    EXPECT_TRUE (runMessageLoopUntil ([&] { return done.load(); }, 30s));
    pipe.join();
    EXPECT_EQ (info["current"]["AudioDeviceType"], "Dummy");
    EXPECT_EQ (changed["error"], "");
    EXPECT_EQ (rig.manager.getCurrentAudioDevice()->getCurrentSampleRate(), 48000.0);
    EXPECT_FALSE (rig.type->getFigures()->openedOffMessageThread.load());
}
