// The feedback-delay-network reverb core and the rack reverb built on it.

#include "FxHarness.h"
#include "TestSignals.h"

#include "effects/reverb/FDNReverb.h"
#include "effects/reverb/FxReverbProRack.h"
#include "framework/FiltBiQuad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace DSPLib;
using testsupport::firstNonZero;

namespace
{
/** A core at 44.1 kHz with its values set; processMono applies them. */
std::unique_ptr<FDNReverb> makeCore (std::initializer_list<std::pair<int32_t, float>> values)
{
    // The core leaves here with its values set but not yet in effect. A test that inspects derived
    // state, such as the decay filters, must first push at least one block through run.
    auto core = std::make_unique<FDNReverb>();
    core->setSampleRate (44100.0f);
    core->updateSampleRate();
    for (const auto& [index, value] : values)
        core->setParameter (index, value);
    return core;
}

// Feeds the input in blocks of at most 256 samples, the last one shorter: 5000 samples make 19
// full blocks and one of 136. The core keeps its state from block to block, and a second call on
// the same core continues where the first ended.
std::vector<float> run (FDNReverb& core, const std::vector<float>& in)
{
    std::vector<float> out (in.size());
    for (size_t start = 0; start < in.size(); start += 256)
        core.processMono (in.data() + start, out.data() + start, int32_t (std::min<size_t> (256, in.size() - start)));
    return out;
}

std::unique_ptr<FxReverbProRack> makeRack()
{
    auto fx = std::make_unique<FxReverbProRack>();
    fx->setSampleRate (44100.0f);
    fx->updateSampleRate();
    testsupport::powerOnAndSettle (*fx, 2);
    return fx;
}
} // namespace

TEST (FdnReverb, MixZeroIsDryLevelTimesTheInput)
{
    struct Case
    {
        float dry;
        double gain; // 10^((30x − 15)/20)
    };
    const auto input = testsupport::noise (5000, 3, 0.5f);
    // The dry control spans 30 dB around unity: 0.5 gives 0 dB, 1.0 gives +15 dB or 5.623, and 0.0
    // gives −15 dB or 0.178, so zero is a quiet dry path and not silence.
    for (const Case& c : { Case { 0.5f, 1.0 }, Case { 1.0f, 5.623413 }, Case { 0.0f, 0.177828 } })
    {
        auto core = makeCore ({ { FDNReverb::kMix, 0.0f }, { FDNReverb::kDryLevel, c.dry } });
        const auto out = run (*core, input);
        // The bound has a fixed part of 1e-5 and a part that grows with the expected sample, so an
        // expected magnitude of 2.8 is allowed an error of about 3.8e-5.
        for (size_t i = 0; i < input.size(); ++i)
            ASSERT_NEAR (out[i], input[i] * c.gain, 1e-5 * (1.0 + std::abs (input[i]) * c.gain)) << i;
    }
}

TEST (FdnReverb, FirstEarlyReflectionComesAfter86SamplesPlusThePreDelay)
{
    struct Case
    {
        float preDelay;
        int samples; // int(0.1·x·44100)
    };
    // The delay is truncated to whole samples: 0.1 · 0.25 · 44100 is 1102.5 and counts as 1102.
    for (const Case& c : { Case { 0.0f, 0 }, Case { 0.25f, 1102 }, Case { 1.0f, 4410 } })
    {
        auto core = makeCore ({ { FDNReverb::kMix, 1.0f }, { FDNReverb::kPreDelay, c.preDelay } });
        // The longest onset expected is 86 + 4410 = 4496, well inside the 8000 samples. With the
        // mix at 1 any dry signal leaking through would show up as an earlier onset.
        EXPECT_EQ (firstNonZero (run (*core, testsupport::impulse (8000))), 86 + c.samples) << c.preDelay;
    }
}

TEST (FdnReverb, DecayFiltersHoldTheirGainsAtZeroAndHalfTheRate)
{
    struct Case
    {
        float t0, t1, fc;
    };
    for (const Case& c : { Case { 0.2f, 0.2f, 0.5f }, Case { 0.35f, 0.08f, 0.73f }, Case { 0.05f, 0.9f, 0.1f }, Case { 1.0f, 0.0f, 1.0f } })
    {
        auto core = makeCore ({ { FDNReverb::kDecayLow, c.t0 }, { FDNReverb::kDecayHigh, c.t1 }, { FDNReverb::kCrossover, c.fc } });
        // The output is dropped on purpose. This short run makes processMono apply the three
        // values, without which the filters read below would not reflect them.
        run (*core, std::vector<float> (16));
        // The controls are linear in seconds: the low band runs from 0.01 to 10 s and the high
        // band from 0.01 to 6 s. A value of 0.2 gives 2.008 s and 1.208 s.
        const double seconds0 = 0.01 + 9.99 * double (c.t0), seconds1 = 0.01 + 5.99 * double (c.t1);
        for (int line = 0; line < FDNReverb::kNumLines; ++line)
        {
            const FdnDecayFilter& f = core->getDecayFilter (line);
            const double length = FDNReverb::lineLengthAt44k (line);
            // 60 dB over the decay time, in steps of one line length.
            const double gLow = std::pow (10.0, -3.0 * length / (44100.0 * seconds0));
            const double gHigh = std::pow (10.0, -3.0 * length / (44100.0 * seconds1));
            // For a first-order filter, z = 1 at zero frequency makes the response the plain sum
            // of the coefficients, and z = −1 at half the rate flips the sign of b1 and a1. The
            // crossover must not move either end gain, which is why it appears in neither expected
            // value.
            EXPECT_NEAR ((f.getB0() + f.getB1()) / (1.0 + f.getA1()), gLow, 1e-6 * gLow);
            EXPECT_NEAR ((f.getB0() - f.getB1()) / (1.0 - f.getA1()), gHigh, 1e-6 * gHigh);
        }
    }
}

TEST (FdnReverb, LowBandReverberationTimeFollowsT0)
{
    // T0 = 2 s, T1 = 0.4 s, crossover 1 kHz; the decay below 200 Hz from a backward-integrated
    // energy curve, fitted between −5 and −35 dB.
    const float t0 = float ((2.0 - 0.01) / 9.99), t1 = float ((0.4 - 0.01) / 5.99);
    // Inverts the frequency law 50 · 320^x Hz: for 1 kHz, x = ln 20 / ln 320, about 0.519.
    const float fc = float (std::log (1000.0 / 50.0) / std::log (320.0));
    auto core = makeCore ({ { FDNReverb::kMix, 1.0f }, { FDNReverb::kInputHpFreq, 0.0f }, { FDNReverb::kDecayLow, t0 },
                            { FDNReverb::kDecayHigh, t1 }, { FDNReverb::kCrossover, fc }, { FDNReverb::kLateLevel, 0.5f },
                            { FDNReverb::kEarlyLevel, 0.0f } });
    // Four seconds are twice T0, so the tail has fallen by about 120 dB at the end and cutting it
    // there barely bends the energy curve at −35 dB.
    auto out = run (*core, testsupport::impulse (44100 * 4));
    FiltBiQuad lowpass;
    // Two passes in place double the filter's slope, which keeps the faster high-band decay out of
    // the fit. The reset stops the end of the first pass from ringing into the start of the
    // second.
    for (int pass = 0; pass < 2; ++pass)
    {
        lowpass.reset();
        lowpass.setLowpass (0.0f, 200.0f, 0.7071f, 44100.0f);
        lowpass.process (out.data(), out.data(), uint32_t (out.size()));
    }
    std::vector<double> curve (out.size());
    double sum = 0.0;
    // Counting down with the decrement inside the condition reaches index 0 without wrapping the
    // unsigned counter. Each entry holds the energy from that sample to the end, so curve[0] is
    // the total and the curve cannot rise.
    for (size_t i = out.size(); i-- > 0;)
        curve[i] = (sum += double (out[i]) * double (out[i]));
    // Gives the first time at which the remaining energy is down to db relative to the total, or
    // −1 if that is not reached.
    auto timeAt = [&] (double db) {
        for (size_t i = 0; i < curve.size(); ++i)
            if (10.0 * std::log10 (curve[i] / curve[0]) <= db)
                return double (i) / 44100.0;
        return -1.0;
    };
    // The fit spans 30 dB and is doubled to 60: points at 0.2 s and 1.2 s would give 2.0 s.
    const double rt60 = (timeAt (-35.0) - timeAt (-5.0)) * 2.0;
    EXPECT_NEAR (rt60, 2.0, 0.2);
}

TEST (ReverbProRack, LongPlateOnsetsAndRightLag)
{
    auto fx = makeRack();
    fx->setParameter (FxReverbProRack::kMix, 1.0f);
    fx->setParameter (FxReverbProRack::kWidth, 0.0f); // mid and side at unity: no cross-feed
    const auto impulse = testsupport::impulse (6000);
    const auto out = testsupport::processStereo (*fx, impulse, impulse, 128);
    EXPECT_EQ (firstNonZero (out[0]), 1188);
    // The right channel starts 1276 − 1188 = 88 samples after the left although both get the same
    // impulse.
    EXPECT_EQ (firstNonZero (out[1]), 1276);
}

TEST (ReverbProRack, MixZeroPassesBothChannelsUnchanged)
{
    auto fx = makeRack();
    fx->setParameter (FxReverbProRack::kMix, 0.0f);
    const auto left = testsupport::noise (8000, 7, 0.5f), right = testsupport::noise (8000, 8, 0.5f);
    const auto out = testsupport::processStereo (*fx, left, right, 200);
    // The comparison is exact. The two channels carry different noise, so a swap or any cross-feed
    // would fail as well.
    EXPECT_EQ (out[0], left);
    EXPECT_EQ (out[1], right);
}

TEST (ReverbProRack, PresetLoadResetsTheRangedControls)
{
    auto fx = makeRack();
    // 0.9 differs from each value expected after the load, so a control that was not reset would
    // be noticed.
    for (int32_t index : { FxReverbProRack::kInput, FxReverbProRack::kDecay, FxReverbProRack::kDamping, FxReverbProRack::kPreDelay })
        fx->setParameter (index, 0.9f);
    fx->setParameter (FxReverbProRack::kPreset, 0.05f); // "Ambient Hall"
    testsupport::processStereo (*fx, std::vector<float> (64), std::vector<float> (64), 64);
    EXPECT_EQ (fx->getParameterText (FxReverbProRack::kPreset), L"Ambient Hall");
    EXPECT_FLOAT_EQ (fx->getParameter (FxReverbProRack::kInput), 0.5f);
    EXPECT_FLOAT_EQ (fx->getParameter (FxReverbProRack::kDecay), 0.5f);
    EXPECT_FLOAT_EQ (fx->getParameter (FxReverbProRack::kDamping), 0.5f);
    EXPECT_FLOAT_EQ (fx->getParameter (FxReverbProRack::kPreDelay), 0.25f);
    EXPECT_FLOAT_EQ (fx->getParameter (FxReverbProRack::kEarlyLevel), 0.55f);
    // The decay control moves the low decay time within the preset's range 0.3 .. 0.8.
    EXPECT_FLOAT_EQ (fx->getCore (0).getParameter (FDNReverb::kDecayLow), 0.55f);
    // Both cores get the same value: the decay control at 0.5 gives 0.3 + 0.5 · (0.8 − 0.3) =
    // 0.55.
    EXPECT_FLOAT_EQ (fx->getCore (1).getParameter (FDNReverb::kDecayLow), 0.55f);
}

TEST (ReverbProRack, MeterReadsTheFloorAfterASilentWindow)
{
    auto fx = makeRack();
    float level = 1.0f;
    // A read must name the meter's id and ask for exactly the four bytes of a float. Three bytes
    // are refused here, and a different id is refused on the next line.
    EXPECT_FALSE (fx->readData (FxReverbProRack::kMeterId, &level, 3));
    EXPECT_FALSE (fx->readData (1, &level, 4));
    // Before any sound the output is silent: the first window already reads the floor.
    testsupport::processStereo (*fx, std::vector<float> (4410), std::vector<float> (4410), 128);
    ASSERT_TRUE (fx->readData (FxReverbProRack::kMeterId, &level, 4));
    EXPECT_FLOAT_EQ (level, -20.0f);
    const auto loud = testsupport::sine (300.0, 44100.0, 8820, 0.9);
    testsupport::processStereo (*fx, loud, loud, 128);
    fx->readData (FxReverbProRack::kMeterId, &level, 4);
    EXPECT_GT (level, -10.0f); // 0.9 at 75 % dry with the tail on top
    // With the mix at 0 the tail of the loud sine no longer reaches the output, so silent input
    // really gives a silent window.
    fx->setParameter (FxReverbProRack::kMix, 0.0f);
    testsupport::processStereo (*fx, std::vector<float> (4410), std::vector<float> (4410), 128);
    fx->readData (FxReverbProRack::kMeterId, &level, 4);
    EXPECT_FLOAT_EQ (level, -20.0f);
}
