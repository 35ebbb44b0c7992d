#include "FxHarness.h"
#include "SampleRateScope.h"
#include "TestSignals.h"

#include "effects/dynamics/fxNoisegate.h"
#include "framework/FxRegistry.h"
#include "framework/GateBandDetector.h"
#include "framework/MultiChannelFx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace DSPLib;
using testsupport::powerOnAndSettle;
using testsupport::processWithAux;
using testsupport::tail;

namespace
{
using Channels = std::vector<std::vector<float>>;

/** Samples until a one-pole gain moving from 0 towards 1 (or from 1 towards 0) with a corner of
    cornerHz passes one half: the timing the speed knob promises. */
int halfwaySamples (double cornerHz, float rate)
{
    const double coefficient = 1.0 - std::exp (-2.0 * testsupport::kPi * cornerHz / double (int (rate)));
    return int (std::ceil (std::log (0.5) / std::log (1.0 - coefficient))) - 1;
}

/** Samples for which a constant key, once it falls silent, still holds a band open on its way
    down through the detector's 300 Hz low-pass. */
int holdSamples (float key, float threshold, float rate)
{
    const double pole = std::exp (-2.0 * testsupport::kPi * 300.0 / double (rate));
    return int (std::floor (std::log (double (threshold) / double (key)) / std::log (pole)));
}

int firstAtOrAbove (const std::vector<float>& s, float level)
{
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] >= level)
            return int (i);
    return -1;
}

int firstBelow (const std::vector<float>& s, float level)
{
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] < level)
            return int (i);
    return -1;
}
} // namespace

TEST (GateBandDetector, OpensAtTheThresholdAndSmoothsTowardsTheDecision)
{
    GateBandDetector atThreshold, below;
    for (GateBandDetector* d : { &atThreshold, &below })
    {
        d->setThreshold (0.01f);
        d->setCornerFrequency (100.0, 44100.0f);
    }
    EXPECT_GT (atThreshold.step (-0.01f), 0.0f); // |v| equal to the threshold opens
    EXPECT_EQ (below.step (0.0099f), 0.0f);

    // The gain is a one-pole step response: 1 − (1 − c)^n while open, then (1 − c)^n back down.
    const double c = atThreshold.getCoefficient();
    for (int n = 2; n <= 200; ++n)
        atThreshold.step (1.0f);
    EXPECT_NEAR (atThreshold.getGain(), 1.0 - std::pow (1.0 - c, 200), 1e-5);
}

TEST (NoiseGate, SilentKeyKeepsEvenALoudInputShutAndAQuietInputOpensWithALoudKey)
{
    // The gate listens to the dry signal in the auxiliary channel, never to what it attenuates.
    const int length = 3 * 44100;
    const auto loud = testsupport::noise (length, 1, 0.9f);
    const auto quiet = testsupport::noise (length, 2, 1e-5f); // far below the −79 dBFS threshold
    const auto key = testsupport::noise (length, 3, 0.5f);

    fxNoisegate shut;
    powerOnAndSettle (shut, 1);
    EXPECT_EQ (testsupport::peak (processWithAux (shut, { loud }, { std::vector<float> (size_t (length)) }, 256)[0]), 0.0);

    fxNoisegate open;
    powerOnAndSettle (open, 1);
    const auto out = processWithAux (open, { quiet }, { key }, 256)[0];
    // It starts closed; the high band, where most of the noise lies, is half open after 300
    // samples, the slowest (low) band after 50 ms, and after two seconds all bands are open.
    const size_t settled = 2 * 44100;
    EXPECT_LT (testsupport::rms (out.data(), 128), 0.5 * testsupport::rms (quiet.data(), 128));
    const double quietRms = testsupport::rms (tail (quiet, settled));
    EXPECT_NEAR (testsupport::rms (tail (out, settled)), quietRms, 0.01 * quietRms);
}

TEST (NoiseGate, OpensAndClosesAtTheSpeedOfTheKnobAtEveryRate)
{
    // A constant key above the threshold opens only the low band (its mid and high parts decay to
    // nothing), and a constant input lives in the low band: so the output is the input times the
    // low band's gain, which rises and, once the key falls silent, falls with the low corner.
    struct Case
    {
        float constructionRate, rate, speed;
        double lowCornerHz;
        const char* label;
    };
    for (const Case& c : { Case { 44100.0f, 44100.0f, 0.01f, 2.2, "default speed" },
                           Case { 44100.0f, 44100.0f, 0.5f, 12.0, "speed 0.5" },
                           Case { 44100.0f, 48000.0f, 0.01f, 2.2, "after a change to 48 kHz the corner stays in hertz" },
                           Case { 32000.0f, 32000.0f, 0.01f, 2.2, "32 kHz" } })
    {
        SCOPED_TRACE (c.label);
        testsupport::SampleRateScope scope (c.constructionRate);
        fxNoisegate gate;
        gate.setParameter (fxNoisegate::kSpeed, c.speed);
        powerOnAndSettle (gate, 1);
        if (c.rate != c.constructionRate)
        {
            gate.setSampleRate (c.rate);
            gate.updateSampleRate();
        }

        const int openLength = int (c.rate) * 3;
        const auto input = testsupport::constant (openLength, 0.5f);
        const float key = 0.1f;
        const auto opened = processWithAux (gate, { input }, { testsupport::constant (openLength, key) }, 128)[0];
        const int halfway = halfwaySamples (c.lowCornerHz, c.rate);
        EXPECT_NEAR (firstAtOrAbove (opened, 0.25f), halfway, 3);
        // A single-precision gain settles within about 1e-4 of fully open.
        EXPECT_NEAR (opened.back(), 0.5f, 1e-4f);

        const auto closed = processWithAux (gate, { input }, { std::vector<float> (size_t (openLength)) }, 128)[0];
        const int hold = holdSamples (key, fxNoisegate::thresholdFor (0.01f), c.rate);
        EXPECT_NEAR (firstBelow (closed, 0.25f), hold + halfway, 3);
        EXPECT_LT (closed.back(), 1e-5f);
    }
}

TEST (NoiseGate, ThresholdKnobSetsTheOpeningLevel)
{
    // A constant key a little above the threshold opens the gate; a little below keeps it shut.
    struct Case
    {
        float knob;
        float threshold;
    };
    for (const Case& c : { Case { 0.0f, 0.0001f }, Case { 0.01f, 0.0001091f }, Case { 0.5f, 0.000811f }, Case { 1.0f, 0.0024971f } })
    {
        for (float ratio : { 1.02f, 0.98f })
        {
            SCOPED_TRACE (testing::Message() << "knob " << c.knob << ", key at " << ratio << " x threshold");
            fxNoisegate gate;
            gate.setParameter (fxNoisegate::kThreshold, c.knob);
            gate.setParameter (fxNoisegate::kSpeed, 1.0f);
            powerOnAndSettle (gate, 1);
            const int length = 44100;
            const auto out = processWithAux (gate, { testsupport::constant (length, 0.5f) },
                                             { testsupport::constant (length, c.threshold * ratio) }, 512)[0];
            EXPECT_NEAR (out.back(), ratio > 1.0f ? 0.5f : 0.0f, 1e-5f);
        }
    }
}

TEST (NoiseGate, WithoutAuxiliaryChannelsTheInputIsTheKey)
{
    // Callers outside the engine may pass no dry signal: the gate then keys from what it gates,
    // through the registry's wrapper as well as directly.
    const int length = 2 * 44100;
    const auto loud = testsupport::noise (length, 4, 0.5f);

    fxNoisegate direct;
    powerOnAndSettle (direct, 1);
    const auto out = processWithAux (direct, { loud }, {}, 300)[0];
    EXPECT_NEAR (testsupport::rms (tail (out, 44100)), testsupport::rms (tail (loud, 44100)), 1e-3);

    MultiChannelFx wrapped ("zunt.noisegate");
    wrapped.setNumChannels (2);
    powerOnAndSettle (wrapped, 2);
    const auto both = processWithAux (wrapped, { loud, loud }, {}, 300);
    for (const auto& channel : both)
        EXPECT_EQ (channel, out);

    // A pointer array whose entry is missing falls back the same way.
    fxNoisegate missingEntry;
    powerOnAndSettle (missingEntry, 1);
    std::vector<float> in (loud), result (loud.size());
    float* inPtr = in.data();
    float* outPtr = result.data();
    float* auxPtr = nullptr;
    ProcessBlock block { 1, length, &inPtr, &outPtr, &auxPtr };
    missingEntry.process (block);
    EXPECT_EQ (result, out);
}

TEST (NoiseGate, BothTypeIdsAreTheSameGateKeyedPerChannel)
{
    // In the engine each channel's instance hears its own dry channel.
    const int length = 44100;
    const auto input = testsupport::noise (length, 5, 0.5f);
    const auto key = testsupport::noise (length, 6, 0.5f);
    const std::vector<float> silence (static_cast<size_t> (length));
    for (const char* id : { "Noisegate", "zunt.noisegate" })
    {
        SCOPED_TRACE (id);
        MultiChannelFx gate (id);
        gate.setNumChannels (2);
        powerOnAndSettle (gate, 2);
        const auto out = processWithAux (gate, { input, input }, { key, silence }, 256);
        EXPECT_GT (testsupport::rms (tail (out[0], 22050)), 0.9 * testsupport::rms (input));
        EXPECT_EQ (testsupport::peak (out[1]), 0.0);
    }
}

TEST (NoiseGate, ANonFiniteKeySampleDoesNotHoldTheGateOpen)
{
    // A NaN or Inf in the dry key would leave the detector split non-finite and every band open
    // for good while the output stays finite. The gate clears itself at the end of that block:
    // from the next block on it gates exactly as a gate that heard only silence.
    const int length = 44100;
    const auto input = testsupport::noise (length, 7, 0.5f);
    const std::vector<float> silence (static_cast<size_t> (length));
    for (float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        SCOPED_TRACE (bad);
        fxNoisegate hit, reference;
        powerOnAndSettle (hit, 1);
        powerOnAndSettle (reference, 1);
        auto key = testsupport::noise (512, 8, 0.5f);
        key[100] = bad;
        processWithAux (hit, { testsupport::noise (512, 9) }, { key }, 512);
        processWithAux (reference, { testsupport::noise (512, 9) }, { std::vector<float> (512) }, 512);
        reference.reset();
        const auto out = processWithAux (hit, { input }, { silence }, 256)[0];
        EXPECT_EQ (out, processWithAux (reference, { input }, { silence }, 256)[0]);
        EXPECT_EQ (testsupport::peak (out), 0.0);
    }
}

