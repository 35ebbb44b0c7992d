#include "AllocationCounter.h"
#include "FxHarness.h"
#include "SampleRateScope.h"
#include "TestSignals.h"

#include "effects/designer/zuntTonestack.h"
#include "effects/designer/zuntTonestackReorderParameter.h"
#include "framework/FiltBiQuad.h"
#include "framework/FxRegistry.h"
#include "framework/MultiChannelFx.h"
#include "framework/Tonestack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace DSPLib;
using testsupport::SampleRateScope;

namespace
{
using Inner = zuntTonestack;

/** "zunt.tonestack" as the registry makes it, with its inner block at hand. */
struct Block
{
    std::unique_ptr<IFxCommon> fx { FxRegistry::createFx ("zunt.tonestack") };

    zuntTonestack& inner() const
    {
        auto* decorator = dynamic_cast<DecoratorFx*> (fx.get());
        return *dynamic_cast<zuntTonestack*> (decorator->getInner());
    }
};

float modelValue (int model) { return float (model * 0.001); }

/** Switches on, then renders input in blocks of 128. */
std::vector<float> render (IFxCommon& fx, const std::vector<float>& input, int blockSize = 128)
{
    testsupport::powerOnAndSettle (fx, 1);
    return testsupport::processMono (fx, input, blockSize);
}

/** A block's gain in dB at one frequency, measured with a sine over its second half, long enough
    for the EQ bands' per-block glide to settle. */
double gainDbAt (IFxCommon& fx, double frequency, double rate)
{
    const int length = int (2 * rate);
    const auto out = render (fx, testsupport::sine (frequency, rate, length, 0.1), 64);
    return testsupport::toDb (testsupport::amplitudeAt (out, frequency, rate, size_t (length / 2)) / 0.1);
}

struct Knobs
{
    float bass, middle, treble;
};

/** The building blocks the model should be running, fed the same signal. */
std::vector<float> referenceStack (int type, Knobs knobs, int peakKnob, float peakHz, const std::vector<float>& input)
{
    Tonestack stack;
    stack.setType (type, 44100.0f);
    stack.setKnobs (knobs.bass, knobs.middle, knobs.treble);
    std::vector<float> out (input.size());
    stack.process (input.data(), out.data(), uint32_t (out.size()));
    if (peakKnob >= 0)
    {
        const float knob = peakKnob == Inner::kBass ? knobs.bass : knobs.middle;
        FiltBiQuad peak;
        peak.setPeak (float (double (knob) * 24.0 - 12.0), peakHz, 1.0f, 44100.0f);
        peak.process (out.data(), out.data(), uint32_t (out.size()));
    }
    return out;
}

/** The two signals agree once their different starts have died away (the last 4096 samples). */
void expectSameTail (const std::vector<float>& actual, const std::vector<float>& expected)
{
    ASSERT_EQ (actual.size(), expected.size());
    double worst = 0.0;
    for (size_t i = actual.size() - 4096; i < actual.size(); ++i)
        worst = std::max (worst, double (std::fabs (actual[i] - expected[i])));
    EXPECT_LT (worst, 1e-4);
}

void setKnobs (IFxCommon& fx, Knobs knobs)
{
    fx.setParameter (1, knobs.bass);
    fx.setParameter (2, knobs.middle);
    fx.setParameter (3, knobs.treble);
}

class TonestackBlock : public ::testing::Test
{
protected:
    SampleRateScope rate { 44100.0f };
    const std::vector<float> noise = testsupport::noise (44100, 17, 0.5f);
};
} // namespace

TEST_F (TonestackBlock, ParameterCountFollowsTheModel)
{
    const int expected[Inner::kNumModels] = { 4, 4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 4, 4, 4, 7, 4 };
    Block block;
    EXPECT_EQ (block.fx->getNumParameters(), 4);
    for (int model = 0; model < Inner::kNumModels; ++model)
    {
        SCOPED_TRACE (model);
        block.fx->setParameter (0, modelValue (model));
        EXPECT_EQ (block.fx->getNumParameters(), expected[model]);
    }

    // The count rounds the value; a number outside 0..15 keeps the current rows.
    block.fx->setParameter (0, 0.014f);
    block.fx->setParameter (0, 0.5f);
    EXPECT_EQ (block.fx->getNumParameters(), 7);
    block.fx->setParameter (0, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (block.fx->getNumParameters(), 7);
    block.fx->setParameter (0, 0.0091f);
    EXPECT_EQ (block.fx->getNumParameters(), 5);
}

TEST_F (TonestackBlock, OuterIndexesAddressTheModelsParameters)
{
    struct Case
    {
        int model;
        std::vector<int> inner;
    };
    const Case cases[] = {
        { 4, { Inner::kBass, Inner::kMiddle, Inner::kTreble } },
        { 12, { Inner::kBand1Gain, Inner::kBand2Gain, Inner::kBand4Gain } },
        { 10, { Inner::kBand1Gain, Inner::kBand2Frequency, Inner::kBand2Gain, Inner::kBand4Gain } },
        { 9, { Inner::kBand1Gain, Inner::kBand2Gain, Inner::kBand3Gain, Inner::kBand4Gain } },
        { 14,
          { Inner::kBand1Gain, Inner::kBand1Frequency, Inner::kBand2Gain, Inner::kBand2Frequency, Inner::kBand4Gain,
            Inner::kBand4Frequency } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.model);
        Block block;
        block.fx->setParameter (0, modelValue (c.model));
        for (size_t i = 0; i < c.inner.size(); ++i)
        {
            const int outer = int (i) + 1;
            const float value = 0.05f + 0.1f * float (i);
            block.fx->setParameter (outer, value);
            EXPECT_EQ (block.inner().getParameter (c.inner[i]), value) << "outer " << outer;
            EXPECT_EQ (block.fx->getParameter (outer), value);
            EXPECT_EQ (block.fx->getParameterText (outer), block.inner().getParameterText (c.inner[i]));
            EXPECT_EQ (block.fx->getParameterName (outer), std::to_wstring (outer));
        }
        EXPECT_EQ (block.fx->getParameter (0), modelValue (c.model));

        // An index past the model's count reaches nothing, least of all the model.
        const int past = int (c.inner.size()) + 1;
        block.fx->setParameter (past, 0.777f);
        block.fx->setParameter (-1, 0.777f);
        EXPECT_EQ (block.inner().getParameter (Inner::kModel), modelValue (c.model));
        EXPECT_EQ (block.fx->getParameter (past), 0.0f);
        EXPECT_EQ (block.fx->getParameterText (past), L"");
    }
}

TEST_F (TonestackBlock, ToneStackModelsRunTheirStackAndPeak)
{
    struct Case
    {
        float model;
        int type;
        int peakKnob;
        float peakHz;
        const char* label;
    };
    const Case cases[] = {
        { 0.000f, 6, -1, 0.0f, "Dlx65" },
        { 0.001f, 5, Inner::kBass, 150.0f, "Dlx57 with a bass peak" },
        { 0.002f, 0, -1, 0.0f, "Bassman59" },
        { 0.003f, 4, Inner::kMiddle, 700.0f, "AC30TB with a middle peak" },
        { 0.004f, 1, -1, 0.0f, "JCM800" },
        { 0.005f, 8, -1, 0.0f, "AD30" },
        { 0.006f, 12, -1, 0.0f, "Fire625" },
        { 0.007f, 3, -1, 0.0f, "Rect2" },
        { 0.008f, 2, -1, 0.0f, "EVH3" },
        { 0.011f, 6, -1, 0.0f, "Dlx65 again" },
        { 0.5f, 0, -1, 0.0f, "no model: Bassman59" },
        { 0.0031f, 4, Inner::kMiddle, 700.0f, "rounds to model 3: AC30TB with a middle peak" },
    };
    const Knobs knobs { 0.8f, 0.3f, 0.6f };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        Block block;
        block.fx->setParameter (0, c.model);
        setKnobs (*block.fx, knobs);
        expectSameTail (render (*block.fx, noise), referenceStack (c.type, knobs, c.peakKnob, c.peakHz, noise));
    }
}

TEST_F (TonestackBlock, ValuesBetweenTheModelsShowAndRunTheSameModel)
{
    // The rows shown and the model heard come from one rounding: a value between two constants
    // behaves as the model it rounds to, in both.
    struct Case
    {
        float value;
        int model;
    };
    const Case cases[] = {
        { 0.0004f, 0 }, { 0.0031f, 3 }, { 0.00849f, 8 }, { 0.0094f, 9 },
        { 0.0095f, 10 }, // float(x · 1000) is 9.5: up to 10, an EQ model, not Bassman59
        { 0.0106f, 11 }, { 0.0124f, 12 }, { 0.0139f, 14 }, { 0.0151f, 15 },
    };
    const auto input = testsupport::noise (8192, 29, 0.5f);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.value << " as model " << c.model);
        Block between, exact;
        between.fx->setParameter (0, c.value);
        exact.fx->setParameter (0, modelValue (c.model));
        for (Block* block : { &between, &exact })
            for (int index = Inner::kBass; index < Inner::kNumParameters; ++index)
                block->inner().setParameter (index, 0.1f + 0.07f * float (index));
        EXPECT_EQ (between.fx->getNumParameters(), exact.fx->getNumParameters());
        EXPECT_EQ (render (*between.fx, input), render (*exact.fx, input));
    }
}

TEST_F (TonestackBlock, AnAddedChannelGetsTheHiddenBandsAndTheRows)
{
    // Band values set in an EQ model, hidden by a stack model when the channel is added, must be
    // the new channel's too; and while the EQ model shows, both channels read the outer indexes alike.
    MultiChannelFx fx ("zunt.tonestack");
    fx.setParameter (0, 0.014f);
    const float bandValues[] = { 0.9f, 0.2f, 0.15f, 0.8f, 0.3f, 0.65f };
    for (int outer = 1; outer <= 6; ++outer)
        fx.setParameter (outer, bandValues[outer - 1]);
    fx.setParameter (0, 0.004f);
    fx.setNumChannels (2);
    fx.setParameter (0, 0.014f);
    for (int instance = 0; instance < 2; ++instance)
        for (int outer = 1; outer <= 6; ++outer)
            EXPECT_EQ (fx.getInstanceParameter (outer, instance), bandValues[outer - 1]) << instance << ", " << outer;
    testsupport::powerOnAndSettle (fx, 2);
    auto out = testsupport::processStereo (fx, noise, noise, 128);
    EXPECT_EQ (out[0], out[1]);
    EXPECT_GT (testsupport::rms (out[0]), 0.5 * testsupport::rms (noise));

    // Added while the EQ model shows: the new channel maps outer 1 to band 1's gain, not to bass.
    MultiChannelFx eq ("zunt.tonestack");
    eq.setParameter (0, 0.014f);
    eq.setNumChannels (2);
    EXPECT_EQ (eq.getNumParameters(), 7);
    eq.setParameter (1, 1.0f);
    eq.setParameter (6, 0.0f);
    for (int instance = 0; instance < 2; ++instance)
    {
        SCOPED_TRACE (instance);
        EXPECT_EQ (eq.getInstanceParameter (1, instance), 1.0f);
        EXPECT_EQ (eq.getInstanceParameter (6, instance), 0.0f);
    }
    testsupport::powerOnAndSettle (eq, 2);
    out = testsupport::processStereo (eq, noise, noise, 128);
    EXPECT_EQ (out[0], out[1]);
}

TEST_F (TonestackBlock, ModelChangeBringsItsOwnPeakAtOnce)
{
    Block block;
    block.fx->setParameter (0, 0.001f);
    setKnobs (*block.fx, { 1.0f, 0.25f, 0.5f });
    testsupport::powerOnAndSettle (*block.fx, 1);

    // No knob moves after the change: the 150 Hz bass peak must not linger on the AC30TB.
    block.fx->setParameter (0, 0.003f);
    expectSameTail (testsupport::processMono (*block.fx, noise, 128),
                    referenceStack (4, { 1.0f, 0.25f, 0.5f }, Inner::kMiddle, 700.0f, noise));

    block.fx->setParameter (0, 0.004f);
    expectSameTail (testsupport::processMono (*block.fx, noise, 128), referenceStack (1, { 1.0f, 0.25f, 0.5f }, -1, 0.0f, noise));
}

TEST_F (TonestackBlock, NewBlockSoundsAsItsStoredValuesSay)
{
    // Every parameter starts at 0.5: model 0.5 names no model, so Bassman59 with the knobs at 0.5,
    // the same before and after the values are re-applied for a rate change.
    Block fresh, reapplied;
    EXPECT_EQ (fresh.fx->getParameter (0), 0.5f);
    reapplied.fx->setSampleRate (44100.0f);
    reapplied.fx->updateSampleRate();
    const auto out = render (*fresh.fx, noise);
    EXPECT_EQ (out, render (*reapplied.fx, noise));
    expectSameTail (out, referenceStack (0, { 0.5f, 0.5f, 0.5f }, -1, 0.0f, noise));
}

TEST_F (TonestackBlock, EqBandsSitWhereTheirTextsSay)
{
    // Model 14 shows band 1 gain and frequency as outer 1 and 2, band 2 as 3 and 4, band 4 as 5 and 6.
    struct Case
    {
        int gainOuter;
        float gain;
        int frequencyOuter;
        float frequency;
        double probeHz;
        double expectedDb;
        const wchar_t* text;
    };
    const Case cases[] = {
        { 1, 1.0f, 2, 1.0f, 200.0, 12.0, L"200.0Hz" },  { 1, 0.0f, 2, 0.0f, 60.0, -12.0, L"60.0Hz" },
        { 3, 1.0f, 4, 0.5f, 500.0, 12.0, L"500.0Hz" },  { 5, 0.0f, 6, 0.0f, 3000.0, -12.0, L"3000.0Hz" },
        { 5, 1.0f, 6, 1.0f, 5000.0, 12.0, L"5000.0Hz" }, { 5, 0.75f, 6, 0.5f, 4000.0, 6.0, L"4000.0Hz" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.probeHz);
        Block block;
        block.fx->setParameter (0, 0.014f);
        block.fx->setParameter (c.gainOuter, c.gain);
        block.fx->setParameter (c.frequencyOuter, c.frequency);
        EXPECT_EQ (block.fx->getParameterText (c.frequencyOuter), c.text);
        EXPECT_NEAR (gainDbAt (*block.fx, c.probeHz, 44100.0), c.expectedDb, 0.1);
    }
}

TEST_F (TonestackBlock, EqGainsGlideOnePercentPerControlStepOnlyInEqMode)
{
    // 1 % of the way once every 64 samples, whatever the host's block size: the first step comes
    // with the first sample, 100 steps with 6400 samples.
    for (int blockSize : { 1, 64, 512, 4096 })
    {
        SCOPED_TRACE (blockSize);
        Block block;
        block.fx->setParameter (0, 0.013f);
        testsupport::powerOnAndSettle (*block.fx, 1);
        ASSERT_NEAR (block.inner().getBandGainDb (1), 0.0f, 1e-6);

        block.fx->setParameter (2, 1.0f); // band 2 gain: +12 dB
        testsupport::processMono (*block.fx, std::vector<float> (1), blockSize);
        EXPECT_NEAR (block.inner().getBandGainDb (1), 0.12, 1e-5);
        testsupport::processMono (*block.fx, std::vector<float> (6399), blockSize);
        EXPECT_NEAR (block.inner().getBandGainDb (1), 12.0 * (1.0 - std::pow (0.99, 100)), 1e-3); // about 63 %

        // A tone-stack model holds the glide where it is.
        const float held = block.inner().getBandGainDb (1);
        block.fx->setParameter (0, 0.004f);
        testsupport::processMono (*block.fx, std::vector<float> (3200), blockSize);
        EXPECT_EQ (block.inner().getBandGainDb (1), held);
    }
}

TEST_F (TonestackBlock, EveryModelRunsAtRatesWithoutDesignerTables)
{
    // 22050 Hz has no Fire625 lattice; 32000 Hz is an engine rate. Neither may read a missing table.
    for (float rate : { 22050.0f, 32000.0f })
    {
        SampleRateScope scope (rate);
        const auto input = testsupport::noise (int (rate / 2), 3, 0.5f);
        for (int model = 0; model < Inner::kNumModels; ++model)
        {
            SCOPED_TRACE (std::to_string (rate) + " Hz, model " + std::to_string (model));
            MultiChannelFx fx ("zunt.tonestack");
            fx.setNumChannels (2);
            fx.setSampleRate (rate);
            fx.setParameter (0, modelValue (model));
            setKnobs (fx, { 0.7f, 0.4f, 0.6f });
            testsupport::powerOnAndSettle (fx, 2);
            const auto out = testsupport::processStereo (fx, input, input, 128);
            for (const auto& channel : out)
            {
                EXPECT_TRUE (testsupport::allFinite (channel));
                EXPECT_GT (testsupport::rms (channel), 0.01 * testsupport::rms (input));
                EXPECT_LT (testsupport::peak (channel), 8.0);
            }
            EXPECT_EQ (out[0], out[1]);
        }
    }
}

TEST_F (TonestackBlock, TextsShowWhatEachParameterDoes)
{
    struct Case
    {
        int index;
        float value;
        const wchar_t* text;
    };
    const Case cases[] = {
        { Inner::kModel, 0.004f, L"4.0" },           { Inner::kModel, 0.014f, L"14.0" },
        { Inner::kBass, 0.55f, L"5.5" },             { Inner::kBand1Gain, 1.0f, L"12.0dB" },
        { Inner::kBand3Gain, 0.25f, L"-6.0dB" },     { Inner::kBand1Frequency, 0.5f, L"130.0Hz" },
        { Inner::kBand2Frequency, 0.5f, L"500.0Hz" }, { Inner::kBand3Frequency, 0.5f, L"1400.0Hz" },
        { Inner::kBand4Frequency, 0.5f, L"4000.0Hz" },
    };
    zuntTonestack block;
    for (const auto& c : cases)
    {
        block.setParameter (c.index, c.value);
        EXPECT_EQ (block.getParameterText (c.index), c.text) << c.index;
    }
}

TEST_F (TonestackBlock, ProcessingAllocatesNothing)
{
    Block block;
    block.fx->setParameter (0, 0.003f);
    testsupport::powerOnAndSettle (*block.fx, 1);
    std::vector<float> buffer (1024, 0.25f);
    testsupport::AllocationCounter allocations;
    for (float model : { 0.003f, 0.014f, 0.004f })
    {
        block.fx->setParameter (0, model);
        block.fx->setParameter (1, 0.9f);
        for (int n : { 1, 7, 300, 1024 })
        {
            float* in = buffer.data();
            float* out = buffer.data();
            ProcessBlock processBlock { 1, n, &in, &out, &in };
            block.fx->process (processBlock);
        }
    }
    EXPECT_EQ (allocations.count(), 0);
}
