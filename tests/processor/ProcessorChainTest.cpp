// The processor through the plug-in factory, prepareToPlay and processBlock, as a host calls
// them: rates, layouts, the fixed stages, the output trim and the mute fades.

#include "ProcessorTestSupport.h"
#include "TestSignals.h"

#include "AudioProcessorManagerImpl.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

using namespace processortest;

namespace
{
constexpr float kTrim = 0.25118864f;

Channels twoChannels (int n)
{
    return { testsupport::noise (n, 3, 0.5f), testsupport::noise (n, 4, 0.5f) };
}
} // namespace

// The host rate decides the chain rate: the rates the library has tables for pass through (a
// fraction of a hertz is dropped), power-of-two relatives of them are bridged, anything else runs
// at the host rate itself.
TEST (ProcessorRates, EachHostRateRunsTheChainAtATabledRateOrItsOwn)
{
    struct Case
    {
        double host;
        int chain;
        int factorLog2;
        bool tabled;
    };
    const Case cases[] = {
        { 32000.0, 32000, 0, true },  { 44100.0, 44100, 0, true },  { 44100.4, 44100, 0, true }, { 48000.0, 48000, 0, true },
        { 88200.0, 88200, 0, true },  { 96000.0, 96000, 0, true },  { 22050.0, 44100, 1, true }, { 24000.0, 48000, 1, true },
        { 16000.0, 32000, 1, true },  { 11025.0, 44100, 2, true },  { 176400.0, 88200, -1, true }, { 192000.0, 96000, -1, true },
        { 384000.0, 96000, -2, true }, { 64000.0, 32000, -1, true }, { 50000.0, 50000, 0, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.host);
        ProcessorRig rig (2, 2, c.host, 256);
        const auto plan = rig->getRatePlan();
        EXPECT_EQ (plan.chainRate, c.chain);
        EXPECT_EQ (plan.factorLog2, c.factorLog2);
        EXPECT_EQ (plan.tabled, c.tabled);
    }
}

// With every stage neutral and no block in the signal path the chain is the -12 dB trim alone;
// the layouts decide which input feeds which output.
TEST (ProcessorLayouts, InputsFeedTheChainAsTheLayoutSays)
{
    constexpr int n = 300;
    struct Case
    {
        int inputs, outputs;
        const char* label;
    };
    for (const Case c : { Case { 1, 2, "mono in, stereo out" }, Case { 2, 2, "stereo" }, Case { 2, 1, "stereo in, mono out" },
                          Case { 1, 1, "mono" } })
    {
        SCOPED_TRACE (c.label);
        ProcessorRig rig (c.inputs, c.outputs, 48000.0, n);
        rig.strip();
        const Channels given = twoChannels (n);
        Channels buffer (size_t (std::max (c.inputs, c.outputs)));
        for (size_t ch = 0; ch < buffer.size(); ++ch)
            buffer[ch] = given[ch];
        const Channels out = rig.renderAligned (buffer, 128);
        for (int i = 0; i < n; ++i)
        {
            EXPECT_EQ (out[0][size_t (i)], given[0][size_t (i)] * kTrim);
            if (c.outputs == 2)
            {
                const float expected = (c.inputs == 1 ? given[0][size_t (i)] : given[1][size_t (i)]) * kTrim;
                EXPECT_EQ (out[1][size_t (i)], expected);
            }
            else if (buffer.size() > 1)
            {
                EXPECT_EQ (out[1][size_t (i)], i + rig->getLatencySamples() < n ? given[1][size_t (i + rig->getLatencySamples())] : 0.0f)
                    << "an input beyond the outputs is left alone";
            }
        }
    }
}

TEST (ProcessorLayouts, OnlyMonoAndStereoBusesAreAccepted)
{
    ProcessorRig rig (2, 2, 48000.0);
    using Set = juce::AudioChannelSet;
    struct Case
    {
        Set in, out;
        bool accepted;
    };
    const Case cases[] = {
        { Set::mono(), Set::mono(), true },           { Set::mono(), Set::stereo(), true },     { Set::stereo(), Set::stereo(), true },
        { Set::stereo(), Set::mono(), true },         { Set::create5point1(), Set::stereo(), false }, { Set::stereo(), Set::quadraphonic(), false },
        { Set::disabled(), Set::stereo(), false },
    };
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (rig->checkBusesLayoutSupported (layout), c.accepted) << c.in.getDescription() << " -> " << c.out.getDescription();
    }
}

// An empty signal path still runs the fixed stages: the noise gate, keyed by the chain's dry
// input, closes on a signal below its threshold, which the stripped chain passes at -12 dB.
TEST (ProcessorChain, AnEmptyPathStillRunsTheFixedStages)
{
    constexpr int n = 48000;
    const auto quiet = testsupport::sine (440.0, 48000.0, n, 0.0003);
    auto outputRms = [&] (bool gateOn) {
        ProcessorRig rig (1, 1, 48000.0, 480);
        rig.strip();
        if (gateOn)
        {
            auto* gate = rig->getManager().getNoiseGate();
            gate->setParameter (0, 1.0f); // threshold about -52 dBFS
            gate->activate();
        }
        const auto out = rig.renderAligned ({ quiet }, 480);
        return testsupport::rms (out[0].data() + n / 2, size_t (n / 2));
    };
    const double open = outputRms (false);
    EXPECT_NEAR (open, testsupport::rms (quiet.data() + n / 2, size_t (n / 2)) * kTrim, 1e-9);
    EXPECT_LT (outputRms (true), open * 0.1) << "the gate closed";
}

// Muting fades the next block out ((n-1)/n ... 0), then every block is silent until unmuting,
// which fades the next block in (1/n ... 1); the same state set twice before a block cancels the
// fade, and a change set back before the block fades the other way.
TEST (ProcessorChain, MuteFadesOverOneBlockThenSilence)
{
    constexpr int n = 64;
    ProcessorRig rig (2, 2, 48000.0, n);
    rig.strip();
    // The manager of the processor, called as the processor's own blocks call it.
    auto& manager = rig->getManager();

    auto block = [&] {
        Channels in { std::vector<float> (n, 1.0f), std::vector<float> (n, 1.0f) };
        Channels out (2, std::vector<float> (n));
        DSPLib::FloatBuffer inputs[2], outputs[2];
        for (int c = 0; c < 2; ++c)
        {
            inputs[c].attach (in[size_t (c)].data(), n);
            outputs[c].attach (out[size_t (c)].data(), n);
        }
        qm::audioprocessor::AudioBuffers buffers { 2, inputs, outputs, nullptr };
        manager.process (&buffers);
        return out;
    };
    auto expectRamp = [&] (const Channels& out, bool fadeIn) {
        for (size_t c = 0; c < out.size(); ++c)
            for (int i = 0; i < n; ++i)
            {
                const float r = float (i + 1) / float (n);
                EXPECT_FLOAT_EQ (out[c][size_t (i)], kTrim * (fadeIn ? r : 1.0f - r)) << "channel " << c << " sample " << i;
            }
    };
    auto expectAll = [&] (const Channels& out, float value) {
        for (const auto& channel : out)
            for (float x : channel)
                ASSERT_EQ (x, value);
    };

    expectAll (block(), kTrim);
    manager.setMuted (true);
    const Channels fadeOut = block();
    expectRamp (fadeOut, false);
    EXPECT_EQ (fadeOut[0][n - 1], 0.0f) << "ends at exactly 0";
    expectAll (block(), 0.0f);
    expectAll (block(), 0.0f);
    manager.setMuted (false);
    expectRamp (block(), true);
    expectAll (block(), kTrim);

    // A second mute before the block cancels the pending fade-out: straight to silence.
    manager.setMuted (true);
    manager.setMuted (true);
    expectAll (block(), 0.0f);
    // Unmuting and muting again before a block turns the fade-in back into a fade-out.
    manager.setMuted (false);
    expectRamp (block(), true);
    manager.setMuted (true);
    manager.setMuted (false);
    expectRamp (block(), true);
}

// A block of no samples, or a deactivated chain, leaves the buffer as the host gave it; a
// denormal input is flushed before the chain sees it, a small normal one is kept.
TEST (ProcessorChain, EmptyBlocksInactiveChainsAndDenormalInputs)
{
    ProcessorRig rig (2, 2, 48000.0, 64);
    rig.strip();

    Channels empty { {}, {} };
    rig.processInPlace (empty);
    EXPECT_TRUE (empty[0].empty());

    const Channels given = twoChannels (64);
    rig->getManager().deactivate();
    EXPECT_EQ (rig.renderAligned (given, 16), given) << "an inactive chain passes the input";
    rig->getManager().activate();

    // +24 dB at the input lifts the kept sample out of the denormal range at the output.
    const float lift = std::pow (10.0f, 24.0f / 20.0f);
    rig->getManager().getInputLevel()->setLevel (24.0f);
    const Channels tiny { std::vector<float> (64, 1e-39f), std::vector<float> (64, 2e-38f) };
    const Channels out = rig.renderAligned (tiny, 64);
    for (float x : out[0])
        EXPECT_EQ (x, 0.0f);
    for (float x : out[1])
        EXPECT_FLOAT_EQ (x, 2e-38f * lift * kTrim);
}

// The first channel change before any preparation and a repeated layout change nothing; a real
// change prepares the chain again at the mapped rate, never at the host's raw one.
TEST (ProcessorChain, ChannelChangesPrepareWithTheMappedRate)
{
    ProcessorRig rig (2, 2, 192000.0, 128);
    ASSERT_EQ (rig->getRatePlan().chainRate, 96000);
    rig->setPlayConfigDetails (2, 2, 192000.0, 128);
    rig->setPlayConfigDetails (1, 1, 192000.0, 128);
    EXPECT_EQ (rig->getRatePlan().chainRate, 96000);
    EXPECT_EQ (rig->getRatePlan().factorLog2, -1);
    rig.strip();
    const auto out = rig.renderAligned ({ std::vector<float> (1200, 0.25f) }, 100);
    // Inside the step, once the bridge's filters have settled, a constant passes at the chain's gain.
    EXPECT_NEAR (out[0][600], 0.25f * kTrim, 1e-4);
}
