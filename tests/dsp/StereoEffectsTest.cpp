/*
 * Checks two stereo effects, the enhancer and the imaging effect, from the outside: signals go
 * through instances made by id, and the outputs, traces and texts are compared with values worked
 * out by hand or from a filter formula. The tests build their own instances, so no effect carries
 * state from one test to another. A typical test creates the effect at one rate, may move it to
 * another with setSampleRate and then updateSampleRate, applies settings and processes.
 * measureGains reduces an effect to four signed numbers, which the gain table checks row by row.
 */
#include "EqReference.h"
#include "FxHarness.h"
#include "SampleRateScope.h"
#include "TestSignals.h"
#include "TraceSinkCapture.h"

#include "framework/FxRegistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace DSPLib;
using namespace eqreference;

namespace
{
std::unique_ptr<IFxCommon> create (const char* id, float rate)
{
    // The effect is constructed while the scope is alive; the scope ends on return, after the new
    // pointer has found its owner.
    testsupport::SampleRateScope scope (rate);
    return std::unique_ptr<IFxCommon> (FxRegistry::createFx (id));
}

using Channels = std::vector<std::vector<float>>;

/** Where the largest sample of a signal lies. */
size_t peakAt (const std::vector<float>& s)
{
    size_t at = 0;
    // The comparison is strict, so the earliest of equal peaks wins; an empty signal returns 0.
    for (size_t i = 1; i < s.size(); ++i)
        if (std::fabs (s[i]) > std::fabs (s[at]))
            at = i;
    return at;
}

/** Signed gains from each input channel to each output: a sine in one input at a time. */
struct Gains
{
    double leftToLeft, leftToRight, rightToLeft, rightToRight;
};

// Runs one second of tone through a fresh effect for each input while the other input is silent,
// so the second pass hears nothing left from the first. Projecting on the input tone, rather than
// taking a level, keeps the sign: an inverted channel gives -1.
Gains measureGains (const char* id, const Settings& settings, double hz = 1000.0)
{
    const auto tone = testsupport::sine (hz, 44100, 44100, 0.25);
    const std::vector<float> silence (tone.size());
    Gains gains {};
    for (int from = 0; from < 2; ++from)
    {
        auto fx = create (id, 44100);
        prepare (*fx, settings, 2);
        const auto out = testsupport::processChannels (*fx, from == 0 ? Channels { tone, silence } : Channels { silence, tone }, 128);
        const double toLeft = projection (out[0], tone, tone.size() / 2);
        const double toRight = projection (out[1], tone, tone.size() / 2);
        (from == 0 ? gains.leftToLeft : gains.rightToLeft) = toLeft;
        (from == 0 ? gains.leftToRight : gains.rightToRight) = toRight;
    }
    return gains;
}

struct GainCase
{
    const char* label;
    const char* id;
    // Pairs of parameter index and value; an empty list leaves the effect at its defaults.
    Settings settings;
    Gains expected;
};

class StereoEffects : public ::testing::Test
{
};
} // namespace

TEST_F (StereoEffects, ChannelGainsFollowTheMatrix)
{
    // Hand values: the imaging matrix M = 0.707 (L + R), S = 0.707 (L − R) × side, out = M × mid ± S,
    // then pans (b = (1 − left pan) / 2, c = (right pan + 1) / 2), inversion and swap; a 1 kHz tone
    // lies far above the 15 Hz bass split.
    const double m = 0.707 * 0.707;
    // The side gains at the two ends of the width: wide is 2.815 and narrow 0.178. At width 1 a
    // row expects 0.500 + 2.815 = 3.314 straight through and 0.500 - 2.815 = -2.315 across.
    const double wide = 0.707 * std::pow (10.0, 12.0 / 20.0), narrow = 0.707 * std::pow (10.0, -12.0 / 20.0);
    // Expected gains read left to left, left to right, right to left, right to right. Pan setting
    // 0.6 is a pan of 2 × 0.6 - 1 = 0.2, so c = 0.6 and the right input sends 0.4 to the left and
    // 0.6 to the right, each times 1.414. Width 0.75 puts the side at +6 dB and the mid half way
    // from 1 to 0.707, at 0.8535: 0.603 + 1.411 = 2.014 straight and -0.807 across.
    const GainCase cases[] {
        { "enhancer defaults pass", "LIVE.ClassicEnhancer", {}, { 1, 0, 0, 1 } },
        { "enhancer crossed feeds at 1 swap", "LIVE.ClassicEnhancer", { { 2, 1 }, { 3, 1 } }, { 0, 1, 1, 0 } },
        { "enhancer half feeds mix", "LIVE.ClassicEnhancer", { { 2, 0.5f }, { 3, 0.25f } }, { 0.5, 0.5, 0.25, 0.75 } },
        { "enhancer polarity 0.001 inverts the left", "LIVE.ClassicEnhancer", { { 1, 0.001f } }, { -1, 0, 0, 1 } },
        { "enhancer polarity 0.002 inverts the delayed right", "LIVE.ClassicEnhancer", { { 1, 0.002f } }, { 1, 0, 0, -1 } },
        { "enhancer polarity 0.003 inverts both", "LIVE.ClassicEnhancer", { { 1, 0.003f } }, { -1, 0, 0, -1 } },
        { "enhancer balance at 1: left +15 dB, right -15 dB", "LIVE.ClassicEnhancer", { { 4, 1 } },
          { std::pow (10.0, 0.75), 0, 0, std::pow (10.0, -0.75) } },
        { "imaging defaults: one side x1.414, nothing across", "mastering.stereoImaging", {}, { 1.414, 0, 0, 1.414 } },
        { "imaging width 1: side +12 dB, mid 0.707", "mastering.stereoImaging", { { 1, 1 } },
          { m + wide, m - wide, m - wide, m + wide } },
        { "imaging width 0: side -12 dB, mid 1", "mastering.stereoImaging", { { 1, 0 } },
          { 0.707 + narrow, 0.707 - narrow, 0.707 - narrow, 0.707 + narrow } },
        { "imaging mono", "mastering.stereoImaging", { { 5, 1 } }, { 0.707, 0.707, 0.707, 0.707 } },
        { "imaging swap", "mastering.stereoImaging", { { 4, 1 } }, { 0, 1.414, 1.414, 0 } },
        { "imaging invert left", "mastering.stereoImaging", { { 6, 1 } }, { -1.414, 0, 0, 1.414 } },
        { "imaging invert right", "mastering.stereoImaging", { { 7, 1 } }, { 1.414, 0, 0, -1.414 } },
        { "imaging both pans centred: no panning", "mastering.stereoImaging", { { 2, 0.5f }, { 3, 0.5f } }, { 1.414, 0, 0, 1.414 } },
        { "imaging pans 0 and 0.2 move both towards the centre", "mastering.stereoImaging", { { 2, 0.5f }, { 3, 0.6f } },
          { 0.5 * 1.414, 0.5 * 1.414, 0.4 * 1.414, 0.6 * 1.414 } },
        { "imaging width above 0.5 lowers the mid", "mastering.stereoImaging", { { 1, 0.75f } },
          { 0.707 * (1 - 0.293 / 2) + 0.707 * std::pow (10.0, 6.0 / 20.0), 0.707 * (1 - 0.293 / 2) - 0.707 * std::pow (10.0, 6.0 / 20.0),
            0.707 * (1 - 0.293 / 2) - 0.707 * std::pow (10.0, 6.0 / 20.0), 0.707 * (1 - 0.293 / 2) + 0.707 * std::pow (10.0, 6.0 / 20.0) } },
    };
    for (const GainCase& c : cases)
    {
        SCOPED_TRACE (c.label);
        const Gains g = measureGains (c.id, c.settings);
        // The tolerance is absolute. EXPECT lets one run report each wrong gain of each row
        // instead of stopping at the first.
        EXPECT_NEAR (g.leftToLeft, c.expected.leftToLeft, 2e-3);
        EXPECT_NEAR (g.leftToRight, c.expected.leftToRight, 2e-3);
        EXPECT_NEAR (g.rightToLeft, c.expected.rightToLeft, 2e-3);
        EXPECT_NEAR (g.rightToRight, c.expected.rightToRight, 2e-3);
    }
}

TEST_F (StereoEffects, EnhancerDelaysTheRightChannelTwentyMillisecondsAtAnyRate)
{
    struct DelayCase
    {
        float rate;
        // The delay expected in samples, 0.02 × rate.
        size_t samples;
    };
    for (const DelayCase c : { DelayCase { 44100, 882 }, DelayCase { 96000, 1920 }, DelayCase { 192000, 3840 } })
    {
        SCOPED_TRACE (c.rate);
        // Creation is at 44.1 kHz in each case, so a delay kept from construction would peak at
        // sample 982 instead of 2020 or 3940.
        auto fx = create ("LIVE.ClassicEnhancer", 44100);
        fx->setSampleRate (c.rate); // the delay in samples follows a rate change
        fx->updateSampleRate();
        prepare (*fx, { { 0, 1.0f } }, 2);
        // Blocks of 500 put the impulse, at 100, and its delayed copy, at 982 or later, in
        // different blocks, so the delay has to carry over between calls. The furthest copy, at
        // 3940, still fits into 8192 samples.
        const auto out = testsupport::processChannels (*fx, { testsupport::impulse (8192, 100), testsupport::impulse (8192, 100) }, 500);
        EXPECT_EQ (peakAt (out[0]), 100u) << "the left is not delayed";
        EXPECT_EQ (peakAt (out[1]), 100u + c.samples);
        // The impulse has to arrive on one sample at full height, not spread over neighbours.
        EXPECT_FLOAT_EQ (out[1][100 + c.samples], 1.0f);
        EXPECT_FLOAT_EQ (fx->getParameter (0), 1.0f);
    }
}

TEST_F (StereoEffects, OneChannelBlocksPassUnchanged)
{
    const auto noise = testsupport::noise (4096, 12, 0.4f);
    for (const char* id : { "LIVE.ClassicEnhancer", "mastering.stereoImaging" })
    {
        SCOPED_TRACE (id);
        auto fx = create (id, 48000);
        // The effect is prepared for two channels with several settings moved, then gets a single
        // one. The comparison below is exact, so even a rounding error on the way through would
        // fail.
        prepare (*fx, { { 0, 0.7f }, { 1, 0.9f }, { 2, 0.3f }, { 3, 0.2f }, { 4, 0.8f } }, 2);
        const auto out = testsupport::processChannels (*fx, { noise }, 256);
        EXPECT_EQ (out[0], noise);
    }
}

TEST_F (StereoEffects, ImagingSumsTheBassToMonoAndRedesignsItOnARateChange)
{
    // Split at 430 Hz (Q 3): below it a left-only tone reaches both sides as 0.707 × its low-passed
    // part, and keeps 1.414 × the rest on the left.
    for (float rate : { 44100.0f, 96000.0f })
    {
        SCOPED_TRACE (rate);
        auto fx = create ("mastering.stereoImaging", 44100);
        // The split is set before the rate change and prepare passes no settings, so nothing sets
        // it again: the rate change alone has to move the filters.
        fx->setParameter (0, 1.0f);
        fx->setSampleRate (rate);
        fx->updateSampleRate();
        prepare (*fx, {}, 2);
        const auto out = testsupport::processChannels (*fx, { testsupport::impulse (1 << 16), std::vector<float> (1 << 16) }, 512);
        for (double f : { 40.0, 200.0, 430.0, 1000.0 })
        {
            SCOPED_TRACE (f);
            const Complex bass = cookbook (Kind::lowpass, 0, 430, 3, f, rate);
            // The sum is complex, so the phase of the bass counts and the magnitude comes last. At
            // 430 Hz the low-pass is -3j: the right reads 0.707 × 3 = 2.121 and the left |1.414 +
            // 2.121j| = 2.549.
            EXPECT_NEAR (std::abs (measured (out[0], f, rate)), std::abs (1.414 * (1.0 - bass) + 0.707 * bass), 2e-3);
            EXPECT_NEAR (std::abs (measured (out[1], f, rate)), std::abs (0.707 * bass), 2e-3);
        }
    }
}

TEST_F (StereoEffects, ImagingTracesItsSettersThroughTheSink)
{
    testsupport::TraceSinkCapture capture;
    auto fx = create ("mastering.stereoImaging", 44100);
    // Drops what construction traced, so the list below starts at the first setter.
    capture.take();
    fx->setParameter (6, 1.0f);
    fx->setParameter (1, 1.5f); // held to the table's range
    fx->powerOn (true);
    testsupport::processChannels (*fx, Channels (2, std::vector<float> (64)), 64);
    // The whole list is compared, so order and count matter as well as wording. The width is
    // traced as passed, 1.5, and later as held, 1.0; the DSP lines follow the powerOn line rather
    // than their setParameter calls.
    const std::vector<std::string> expected {
        "StereoImaging setParameter >> index:6, Value:1.000000\n",
        "StereoImaging setParameter >> index:1, Value:1.500000\n", // the call as made
        "fxStereoImaging::powerOn 1\n",
        "StereoImagingDSP::SetPhaseInversion >> left:1, right:0 \n",
        "StereoImagingDSP::SetPhaseInversion >> left:1, right:0 \n",
        "StereoImagingDSP::SetStereoWidth >> width:1.000000 \n",
    };
    EXPECT_EQ (capture.take(), expected);
}

TEST_F (StereoEffects, ImagingTextsShowPansWithTheirSides)
{
    struct TextCase
    {
        int index;
        float value;
        const wchar_t* text;
    };
    // Strings must match exactly, minus sign included. Pan texts show 100 × |2v - 1| with a side,
    // so 0.25 reads 50.0L; the width reads 24 × (v - 0.5) dB.
    const TextCase cases[] { { 0, 0.01f, L"5.3Hz" }, { 0, 1.0f, L"430.0Hz" }, { 1, 0.5f, L"0.0dB" },  { 1, 1.0f, L"12.0dB" },
                             { 2, 0.0f, L"100.0L" }, { 2, 0.5f, L"-0.0L" },   { 2, 1.0f, L"100.0R" }, { 3, 0.5f, L"0.0R" },
                             { 3, 0.25f, L"50.0L" }, { 4, 1.0f, L"" } };
    for (const TextCase& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.index << " at " << c.value);
        auto fx = create ("mastering.stereoImaging", 44100);
        fx->setParameter (c.index, c.value);
        EXPECT_EQ (fx->getParameterText (c.index), std::wstring (c.text));
    }
}

TEST_F (StereoEffects, ImagingSwitchClearsTheBassFiltersAtTheNextBlock)
{
    // Both ring after a bass tone; the one switched (on again) starts its next block cleared.
    std::unique_ptr<IFxCommon> pair[2] { create ("mastering.stereoImaging", 44100), create ("mastering.stereoImaging", 44100) };
    // 60 Hz lies far below the 430 Hz split set in the loop, so the tone fills the bass filters.
    const auto tone = testsupport::sine (60, 44100, 4410, 0.5);
    std::vector<Channels> after;
    for (int i = 0; i < 2; ++i)
    {
        prepare (*pair[i], { { 0, 1.0f } }, 2);
        testsupport::processChannels (*pair[i], { tone, std::vector<float> (tone.size()) }, 4410);
        if (i == 1)
            pair[i]->powerOn (true);
        // The input is silent here, so whatever comes out is state kept from the tone.
        after.push_back (testsupport::processChannels (*pair[i], Channels (2, std::vector<float> (256)), 256));
    }
    // The untouched instance is the control: without it, filters that never rang would pass the
    // zero checks too.
    EXPECT_GT (testsupport::peak (after[0][0]), 1e-3) << "the filters ring on";
    EXPECT_EQ (testsupport::peak (after[1][0]), 0.0);
    EXPECT_EQ (testsupport::peak (after[1][1]), 0.0);
}
