// The channel-remapping source around a chain: the maps, auto-mute and the amp-matching routing
// of every kind of stage, its "MAPPINGS" element, and the real chain's trim after the routing.

#include "StandaloneTestSupport.h"

#include "QMChannelRemappingAudioSource.h"
#include "TestSignals.h"

#include "AudioProcessorManagerImpl.h"
#include "ChannelRemapping.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>
#include <memory>
#include <vector>

using namespace standalonetest;
using qm::audioprocessor::AudioBuffers;

namespace
{
constexpr int kBlock = 64;

/** One block of two channels: the device's input, what the chain heard and what goes out. */
struct Block
{
    Block()
    {
        device = { testsupport::noise (kBlock, 11, 0.5f), testsupport::noise (kBlock, 12, 0.5f) };
        for (int c = 0; c < 2; ++c)
        {
            inputs[size_t (c)].resize (kBlock);
            outputs[size_t (c)].resize (kBlock);
            std::copy (device[size_t (c)].begin(), device[size_t (c)].end(), inputs[size_t (c)].getData());
        }
        buffers.numChannels = 2;
        buffers.inputs = inputs.data();
        buffers.outputs = outputs.data();
    }

    /** preProcess, a stand-in chain that doubles each input, postProcess. */
    void run (QMChannelRemappingAudioSource& source)
    {
        source.preProcess (buffers);
        for (int c = 0; c < 2; ++c)
        {
            heard[size_t (c)].assign (inputs[size_t (c)].getData(), inputs[size_t (c)].getData() + kBlock);
            for (int i = 0; i < kBlock; ++i)
                outputs[size_t (c)][i] = 2.0f * inputs[size_t (c)][i];
        }
        source.postProcess (buffers);
    }

    std::array<std::vector<float>, 2> device, heard;
    std::array<DSPLib::FloatBuffer, 2> inputs, outputs;
    AudioBuffers buffers;
};

/** What one channel should carry: factor x the device's input channel (any factor 0: silence). */
struct Carries
{
    float factor;
    int deviceChannel;
};

void expectCarries (const float* samples, const Block& block, Carries expected, const char* what)
{
    SCOPED_TRACE (what);
    for (int i = 0; i < kBlock; ++i)
    {
        const float want = expected.factor == 0.0f ? 0.0f : expected.factor * block.device[size_t (expected.deviceChannel)][size_t (i)];
        ASSERT_EQ (samples[i], want) << "sample " << i;
    }
}

struct RoutingCase
{
    const char* label;
    std::vector<int> inputMap, outputMap;
    bool autoMute, routing;
    int stage;
    Carries heard0, heard1, out0, out1;
    bool readsDry;
};
} // namespace

// Every switch of the source against what the chain must hear and what must go out. The
// stand-in chain doubles its inputs, so a factor of 2 is the chain's result and 1 the device's
// input routed around it.
TEST (RemappingSource, RoutesEachStageAndMapAsTheTableSays)
{
    const std::vector<int> none, crossed { 1, 0 }, straight { 0, 1 };
    const RoutingCase cases[] = {
        { "nothing set", none, none, false, false, -1, { 1, 0 }, { 1, 1 }, { 2, 0 }, { 2, 1 }, false },
        { "straight maps", straight, straight, false, false, -1, { 1, 0 }, { 1, 1 }, { 2, 0 }, { 2, 1 }, false },
        { "crossed inputs", crossed, none, false, false, -1, { 1, 0 }, { 1, 1 }, { 2, 1 }, { 2, 0 }, false },
        { "crossed outputs", none, crossed, false, false, -1, { 1, 0 }, { 1, 1 }, { 2, 1 }, { 2, 0 }, false },
        { "both crossed", crossed, crossed, false, false, -1, { 1, 0 }, { 1, 1 }, { 2, 1 }, { 2, 0 }, false },
        { "auto-mute", none, none, true, false, -1, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, false },
        { "auto-mute beats routing", none, none, true, true, 200, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, true },
        { "stage 200", none, none, false, true, 200, { 1, 1 }, { 1, 1 }, { 0, 0 }, { 1, 0 }, true },
        { "stage 201", none, none, false, true, 201, { 1, 1 }, { 1, 1 }, { 0, 0 }, { 1, 0 }, true },
        { "stage 202", none, none, false, true, 202, { 1, 1 }, { 1, 1 }, { 0, 0 }, { 1, 0 }, true },
        { "stage 51", none, none, false, true, 51, { 1, 1 }, { 1, 1 }, { 0, 0 }, { 1, 0 }, false },
        { "stage 200, crossed inputs", crossed, none, false, true, 200, { 1, 1 }, { 1, 1 }, { 0, 0 }, { 1, 1 }, true },
        { "stage 200, crossed outputs", none, crossed, false, true, 200, { 1, 1 }, { 1, 1 }, { 1, 0 }, { 0, 0 }, true },
        { "stage 200 without routing", none, none, false, false, 200, { 1, 0 }, { 1, 1 }, { 2, 0 }, { 2, 1 }, false },
        { "stage 100", none, none, false, true, 100, { 1, 0 }, { 1, 1 }, { 2, 0 }, { 0, 0 }, false },
        { "stage 100, crossed outputs", none, crossed, false, true, 100, { 1, 0 }, { 1, 1 }, { 0, 0 }, { 2, 1 }, false },
        { "stage 300", none, none, false, true, 300, { 1, 0 }, { 1, 1 }, { 2, 0 }, { 0, 0 }, false },
        { "stage 301", none, none, false, true, 301, { 1, 0 }, { 1, 1 }, { 2, 0 }, { 2, 1 }, false },
        { "stage 500", none, none, false, true, 500, { 1, 0 }, { 1, 1 }, { 2, 0 }, { 2, 1 }, false },
        { "crossed inputs, routing on, stage 301", crossed, none, false, true, 301, { 1, 0 }, { 1, 1 }, { 2, 0 }, { 2, 1 }, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        DummyDevices devices;
        QMChannelRemappingAudioSource source (devices.manager);
        for (size_t slot = 0; slot < c.inputMap.size(); ++slot)
            source.setInputChannelMapping (int (slot), c.inputMap[slot]);
        for (size_t slot = 0; slot < c.outputMap.size(); ++slot)
            source.setOutputChannelMapping (int (slot), c.outputMap[slot]);
        source.setAutoMuteInput (c.autoMute);
        source.setAmpMatchingRouting (c.routing);
        if (c.stage != -1)
            source.setAmpMatchingStage (c.stage);
        EXPECT_EQ (source.usesAuxInput(), c.readsDry);

        // Twice: the exchange and the routing hold for every block, not just the first.
        for (int round = 0; round < 2; ++round)
        {
            Block block;
            block.run (source);
            expectCarries (block.heard[0].data(), block, c.heard0, "chain input 0");
            expectCarries (block.heard[1].data(), block, c.heard1, "chain input 1");
            expectCarries (block.outputs[0].getData(), block, c.out0, "output 0");
            expectCarries (block.outputs[1].getData(), block, c.out1, "output 1");
        }
    }
}

// The real chain: after stage 200's routing the manager's -12 dB trim still applies, so output 1
// is the device's input 0 at a quarter (10^(-12/20) = 0.25118864) and output 0 is silent.
TEST (RemappingSource, StageTwoHundredThroughTheChainIsTheTrimmedInputOnOutputOne)
{
    DummyDevices devices;
    QMChannelRemappingAudioSource source (devices.manager);
    source.setAmpMatchingRouting (true);
    source.setAmpMatchingStage (200);

    auto manager = std::make_unique<qm::zunt::AudioProcessorManagerImpl>();
    const qm::audioprocessor::ProcessSpec spec { 44100, kBlock, 2 };
    manager->prepare (&spec);
    qm::zunt::setChannelRemapping (&source);
    for (int round = 0; round < 3; ++round)
    {
        Block block;
        manager->process (&block.buffers);
        for (int i = 0; i < kBlock; ++i)
        {
            ASSERT_FLOAT_EQ (block.outputs[1][i], block.device[0][size_t (i)] * 0.25118864f) << "sample " << i;
            ASSERT_EQ (block.outputs[0][i], 0.0f) << "sample " << i;
        }
    }
    qm::zunt::setChannelRemapping (nullptr);
}

// The maps as the settings file keeps them: entries joined by single spaces, -1 filling the
// slots before a set one; any whitespace separates them when read back.
TEST (RemappingSource, MapsGoIntoAndComeBackFromTheirElement)
{
    DummyDevices devices;
    QMChannelRemappingAudioSource source (devices.manager);
    auto empty = source.createXml();
    EXPECT_EQ (empty->getTagName(), "MAPPINGS");
    EXPECT_EQ (empty->getStringAttribute ("inputs"), "");
    EXPECT_EQ (empty->getStringAttribute ("outputs"), "");

    source.setInputChannelMapping (2, 5);
    source.setOutputChannelMapping (0, 3);
    source.setOutputChannelMapping (1, 2);
    auto written = source.createXml();
    EXPECT_EQ (written->getStringAttribute ("inputs"), "-1 -1 5");
    EXPECT_EQ (written->getStringAttribute ("outputs"), "3 2");
    EXPECT_EQ (source.getRemappedInputChannel (2), 5);
    EXPECT_EQ (source.getRemappedInputChannel (0), -1);
    EXPECT_EQ (source.getRemappedInputChannel (3), -1);
    EXPECT_EQ (source.getRemappedInputChannel (-1), -1);

    QMChannelRemappingAudioSource restored (devices.manager);
    restored.restoreFromXml (*juce::parseXML (written->toString()));
    EXPECT_EQ (restored.getRemappedInputChannel (2), 5);
    EXPECT_EQ (restored.getRemappedOutputChannel (0), 3);
    EXPECT_EQ (restored.getRemappedOutputChannel (1), 2);

    juce::XmlElement spaced ("MAPPINGS");
    spaced.setAttribute ("inputs", "\t7\r\n  4 ");
    restored.restoreFromXml (spaced);
    EXPECT_EQ (restored.getRemappedInputChannel (0), 7);
    EXPECT_EQ (restored.getRemappedInputChannel (1), 4);
    EXPECT_EQ (restored.getRemappedOutputChannel (0), -1) << "a missing attribute leaves its list empty";

    juce::XmlElement other ("SOMETHING");
    other.setAttribute ("inputs", "1 1");
    restored.restoreFromXml (other);
    EXPECT_EQ (restored.getRemappedInputChannel (0), 7) << "another element changes nothing";

    restored.clearInputChannelMapping();
    EXPECT_EQ (restored.getRemappedInputChannel (0), -1);
}

// Stage code 0 is no stage: the one in force stays.
TEST (RemappingSource, StageZeroKeepsTheStageInForce)
{
    DummyDevices devices;
    QMChannelRemappingAudioSource source (devices.manager);
    source.setAmpMatchingRouting (true);
    source.setAmpMatchingStage (201);
    source.setAmpMatchingStage (0);
    EXPECT_EQ (source.getAmpMatchingStage(), 201);
    EXPECT_TRUE (source.usesAuxInput());
}

// Stages that switch the right input off take its device channel out of the open device, and the
// stages that switch it on bring back that very channel.
TEST (RemappingSourceThreads, RightInputStagesCloseAndReopenTheDevicesRightChannel)
{
    DummyDevices devices ({}, 2, 2);
    ASSERT_TRUE (devices.openError.isEmpty()) << devices.openError;
    QMChannelRemappingAudioSource source (devices.manager);
    const auto activeInputs = [&] { return devices.manager.getCurrentAudioDevice()->getActiveInputChannels(); };
    ASSERT_TRUE (activeInputs()[1]);

    source.setAmpMatchingRouting (true);
    source.setAmpMatchingStage (50);
    EXPECT_FALSE (activeInputs()[1]);
    EXPECT_TRUE (activeInputs()[0]);
    source.setAmpMatchingStage (51);
    EXPECT_TRUE (activeInputs()[1]);

    // From another thread the switch waits for the message thread.
    std::thread pipe ([&] { source.setAmpMatchingStage (102); });
    pipe.join();
    EXPECT_TRUE (runMessageLoopUntil ([&] { return ! activeInputs()[1]; }, 10s));
    source.setAmpMatchingRouting (false);
    EXPECT_TRUE (activeInputs()[1]) << "routing off switches the right input on again";

    // Both slots on one device channel: there is no right input to switch.
    source.setInputChannelMapping (0, 1);
    source.setInputChannelMapping (1, 1);
    source.setAmpMatchingStage (300);
    EXPECT_TRUE (activeInputs()[1]);
}

// The source asks for auto-mute when the device's input is its type's default one (a built-in
// microphone would feed the speakers back); the dummy device has none, and a type's second
// device is no default either.
TEST (RemappingSource, OnlyTheDefaultInputOfARealTypeAsksForAutoMute)
{
    struct Case
    {
        const char* label;
        const char* typeName;
        const char* chosenDevice;
        bool mutes;
    };
    const Case cases[] = {
        { "the dummy type's default", DummyAudioDeviceType::kTypeName, "First", false },
        { "a built-in type's default", "Built-in", "First", true },
        { "a built-in type's second device", "Built-in", "Second", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        DummyAudioDeviceType::Config config;
        config.typeName = c.typeName;
        config.deviceNames = { "First", "Second" };
        DummyDevices devices (config);
        auto setup = devices.manager.getAudioDeviceSetup();
        setup.inputDeviceName = setup.outputDeviceName = c.chosenDevice;
        ASSERT_TRUE (devices.manager.setAudioDeviceSetup (setup, true).isEmpty());
        QMChannelRemappingAudioSource source (devices.manager);
        EXPECT_EQ (source.isNeedToAutoMuteInput(), c.mutes);
        // Off the message thread the answer is the one of the last device change.
        bool fromPipeThread = ! c.mutes;
        std::thread pipe ([&] { fromPipeThread = source.isNeedToAutoMuteInput(); });
        pipe.join();
        EXPECT_EQ (fromPipeThread, c.mutes);
    }
}
