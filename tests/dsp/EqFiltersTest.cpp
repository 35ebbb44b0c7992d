/*
 * Builds equaliser effects by id, drives them with impulses, noise, sines and constants, and
 * compares what comes out with responses worked out independently in double precision. The lambdas
 * returned by cascade, crossover and attackMix give the expected H(f) at a given rate;
 * responseCases pairs them with knob settings, and the first test measures the same frequencies
 * from an impulse response. Most tests go through prepare, which writes the knobs, powers on and
 * runs 400 silent blocks of 64, so levels have settled before anything is measured. The remaining
 * tests cover stability, knob texts, gliding levels, channel linking and trace lines. Effects are
 * created afresh inside the tests, so no state passes between them.
 */
#include "EqReference.h"
#include "FxHarness.h"
#include "SampleRateScope.h"
#include "TestSignals.h"
#include "TraceSinkCapture.h"

#include "effects/eq/fxEQAttack.h"
#include "framework/DesignCeiling.h"
#include "framework/FxRegistry.h"
#include "framework/SampleRate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace DSPLib;
using namespace eqreference;

namespace
{
std::unique_ptr<IFxCommon> create (const char* id, float rate)
{
    // The scope object lives until this function returns, so only the construction of the effect
    // runs inside it; later processing happens after it has ended. The rate must therefore be
    // passed here, not set up by the caller afterwards.
    testsupport::SampleRateScope scope (rate);
    std::unique_ptr<IFxCommon> fx (FxRegistry::createFx (id));
    return fx;
}

int channelsOf (IFxCommon& fx)
{
    // Starts at 1 so that an effect which leaves the value unwritten counts as one channel. Just
    // mode 2 gives two; other values fall back to one.
    int32_t mode = 1;
    fx.getChannelMode (&mode);
    return mode == 2 ? 2 : 1;
}

// The ids swept by the stability test. The flatness test keeps its own shorter list, because
// LIVE.EQ10, LIVE.ManleyEQ, AttackEQ and HPFPRObass already shape the sound at their defaults.
const char* const kEqIds[] { "LIVE.EQ10", "LIVE.EQ6", "LIVE.EQ4", "GraphicalEQ7", "LIVE.ManleyEQ", "PreEQ",
                             "PostEQ", "AcousticEQ", "PQ4Quib", "AttackEQ", "HPFPRObass" };

/** Knob x of a ±span/2 dB control. */
double knobDb (double x, double span) { return span * x - span / 2.0; }

/** A product of cookbook sections {kind, dB, f0, shape}, times a linear gain. */
struct Section
{
    Kind kind;
    double gainDb;
    // Nominal frequency in Hz. It may reach or pass Nyquist, since cascade limits it when the
    // response is evaluated.
    double f0;
    // Q for peaks, low-passes and high-passes, but the slope S for shelves, so the same number
    // means different curves in the two groups.
    double shape;
};

// Multiplies the sections, the linear gain and, if given, one more response. The default nullptr
// makes an empty std::function, which tests false below and leaves the product alone.
Response cascade (std::vector<Section> sections, double gain = 1.0, Response extra = nullptr)
{
    // Captured by value because the lambda outlives this call and its arguments; references would
    // dangle.
    return [=] (double f, double rate) {
        Complex h = gain;
        // The limit of 0.49 of the rate keeps the prewarping tangent finite: 16000 Hz at a rate of
        // 32000 would need tan(π/2), so the section is designed at 15680 Hz instead.
        for (const Section& s : sections)
            h *= cookbook (s.kind, s.gainDb, std::min (s.f0, 0.49 * rate), s.shape, f, rate);
        return extra ? h * extra (f, rate) : h;
    };
}

/** The graphic EQ's default one-poles, 6.98 Hz and 29.75 kHz, or others. */
Response eq10OnePoles (double highpassHz = 6.98, double lowpassHz = 29750.0)
{
    // Unlike the cookbook sections, these cutoffs need no limit, since the pole is exp(−2π·f0/fs).
    // With 29750 Hz at 44100 it is about 0.014, which still costs about 0.25 dB at Nyquist.
    return [=] (double f, double rate) { return onePoleHighpass (highpassHz, f, rate) * onePoleLowpass (lowpassHz, f, rate); };
}

/** The crossover EQ: four complementary bands of one-pole low-passes at 400, 1000, 2500 Hz. */
Response crossover (double g1, double g2, double g3, double g4, double output)
{
    // Full amplitude conversion with 20 in the divisor; cookbook divides by 40 because its a is
    // the square root of the gain.
    auto gain = [] (double db) { return std::pow (10.0, db / 20.0); };
    return [=] (double f, double rate) {
        const Complex l1 = onePoleLowpass (400.0, f, rate), l2 = onePoleLowpass (1000.0, f, rate),
                      l3 = onePoleLowpass (2500.0, f, rate);
        // The four bands telescope: l1 + (l2 − l1) + (l3 − l2) + (1 − l3) = 1. Equal gains
        // therefore give a flat response, and at 0 Hz, where the three low-passes are 1, only g1
        // is left.
        return (gain (g1) * l1 + gain (g2) * (l2 - l1) + gain (g3) * (l3 - l2) + gain (g4) * (1.0 - l3)) * gain (output);
    };
}

/** The graphic EQ's ten bands at knobs x (slope argument 0.7: S = 0.175). */
std::vector<Section> eq10Bands (const std::vector<double>& x)
{
    const double hz[] { 30, 60, 120, 250, 500, 1000, 2000, 4000, 8000, 16000 };
    std::vector<Section> bands;
    // Reads exactly ten knobs without checking, so x must hold at least ten. A knob of 0.8 gives
    // 30·0.8 − 15 = +9 dB and 0.5 gives 0 dB, which makes that section's response 1.
    for (size_t i = 0; i < 10; ++i)
        bands.push_back ({ i == 0 ? Kind::lowShelf : i == 9 ? Kind::highShelf : Kind::peak, knobDb (x[i], 30), hz[i],
                           i == 0 || i == 9 ? 0.175 : 0.7 });
    return bands;
}

/** Mix of the attack EQ with its levels settled: 3·(2·low·gl + 0.5·direct·gd + 2·high·gh). */
Response attackMix (double low, double direct, double high)
{
    // The cubes stand for three identical second-order sections in series, at 150 Hz and 3500 Hz.
    // The direct path is unfiltered, so its total factor is 3·0.5 = 1.5 at every frequency, which
    // the glide test relies on.
    return [=] (double f, double rate) {
        const Complex lp = cookbook (Kind::lowpass, 0, 150, 0.7, f, rate), hp = cookbook (Kind::highpass, 0, 3500, 0.7, f, rate);
        return 3.0 * (2.0 * low * lp * lp * lp + 0.5 * direct + 2.0 * high * hp * hp * hp);
    };
}

/** The bass filter's volume law at x. */
double volumeLaw (double x) { return 0.37623838 * x + 0.31467932 * x * x + 0.16335705 * x * x * x + 0.1445363 * x * x * x * x; }

// One row of the comparison: which effect to build and how to set it, and the curve that one of
// its channels must follow.
struct ResponseCase
{
    const char* label;
    const char* id;
    float rate;
    // Knobs not listed keep the value they have after construction, so an empty list tests the
    // defaults.
    Settings settings;
    // Index into the impulse responses, so it must be below the count from channelsOf; 1 is used
    // only for rows of the two-channel program EQ.
    int channel;
    // Takes the rate as an argument, so a row's rate reaches both the effect and the limit on the
    // section frequencies.
    Response reference;
};

std::vector<ResponseCase> responseCases()
{
    // The direct level's quartic law at a knob of 0.5, so the divisors 16, 8, 4 and 2 are the
    // powers of x. The sum is about 0.0940, and 1.5 times that gives the 0.141 in the row's label.
    const double attackDirect = 1.10445688471751 / 16 - 0.250596548961738 / 8 + 0.015714188195984 / 4 + 0.104723672082216 / 2;
    // Gains follow from the knobs through each control's span. In the EQ6 row, 0.2 over 30 dB is
    // −9 dB and the level at 0.25 is −7.5 dB; knob 2 is not set, so its band sits at 0 dB and is
    // left out of the reference. Cutoffs are linear too: knob 11 of EQ10 at 0.2 gives 2 + 0.2·498
    // = 101.6 Hz.
    return {
        { "EQ10 defaults: only the one-pole cutoffs", "LIVE.EQ10", 44100, {}, 0, eq10OnePoles() },
        { "EQ10 every band, level and cutoff moved", "LIVE.EQ10", 44100,
          { { 0, 1 }, { 1, 0 }, { 2, 0.8f }, { 3, 0.2f }, { 4, 1 }, { 5, 0.3f }, { 6, 0.65f }, { 7, 0 }, { 8, 0.9f }, { 9, 0.1f },
            { 10, 0.75f }, { 11, 0.2f }, { 12, 0.2f } },
          0, cascade (eq10Bands ({ 1, 0, 0.8, 0.2, 1, 0.3, 0.65, 0, 0.9, 0.1 }), std::pow (10.0, 6.0 / 20.0), eq10OnePoles (101.6, 10000)) },
        { "EQ10 16 kHz shelf at 32 kHz: designed at 0.49 of the rate", "LIVE.EQ10", 32000, { { 9, 1 } }, 0,
          cascade (eq10Bands ({ .5, .5, .5, .5, .5, .5, .5, .5, .5, 1 }), 1.0, eq10OnePoles()) },
        { "EQ6 bands and level", "LIVE.EQ6", 48000, { { 0, 0.2f }, { 1, 0.9f }, { 3, 0.1f }, { 4, 0.7f }, { 5, 1 }, { 6, 0.25f } }, 0,
          cascade ({ { Kind::peak, -9, 100, 0.7 }, { Kind::peak, 12, 200, 0.7 }, { Kind::peak, -12, 800, 0.7 },
                     { Kind::peak, 6, 1600, 0.7 }, { Kind::peak, 15, 3200, 0.7 } },
                   std::pow (10.0, -7.5 / 20.0)) },
        { "EQ4 shelves and peaks", "LIVE.EQ4", 44100, { { 0, 0 }, { 1, 1 }, { 2, 0.3f }, { 3, 0.8f } }, 0,
          cascade ({ { Kind::lowShelf, -15, 150, 0.175 }, { Kind::peak, 15, 400, 0.7 }, { Kind::peak, -6, 1500, 0.7 },
                     { Kind::highShelf, 9, 3000, 0.175 } }) },
        { "Crossover EQ: 1 to 2.5 kHz up 15 dB", "GraphicalEQ7", 44100, { { 2, 1 } }, 0, crossover (0, 0, 15, 0, 0) },
        { "Crossover EQ: every gain moved", "GraphicalEQ7", 96000, { { 0, 0.2f }, { 1, 0.9f }, { 2, 0.4f }, { 3, 1 }, { 4, 0.7f } }, 0,
          crossover (-9, 12, -3, 15, 6) },
        { "Program EQ left at its defaults", "LIVE.ManleyEQ", 44100, {}, 0,
          cascade ({ { Kind::lowShelf, 8, 120, 0.175 }, { Kind::lowShelf, -10, 120, 0.175 }, { Kind::peak, 10, 16000, 1.35 },
                     { Kind::highShelf, -10.5, 20000, 0.175 } }) },
        { "Program EQ right at its defaults", "LIVE.ManleyEQ", 44100, {}, 1,
          cascade ({ { Kind::lowShelf, 8, 120, 0.175 }, { Kind::lowShelf, -10, 120, 0.175 }, { Kind::peak, 10, 16000, 0.713 },
                     { Kind::highShelf, -10.5, 20000, 0.175 } }) },
        { "Program EQ defaults at 32 kHz: top bands at 0.49 of the rate", "LIVE.ManleyEQ", 32000, {}, 0,
          cascade ({ { Kind::lowShelf, 8, 120, 0.175 }, { Kind::lowShelf, -10, 120, 0.175 }, { Kind::peak, 10, 16000, 1.35 },
                     { Kind::highShelf, -10.5, 20000, 0.175 } }) },
        { "Program EQ left selectors moved", "LIVE.ManleyEQ", 48000,
          { { 0, 1 }, { 1, 0.002f }, { 2, 0.25f }, { 3, 1 }, { 4, 0.6f }, { 5, 0.006f }, { 6, 1 }, { 7, 0.001f } }, 0,
          cascade ({ { Kind::lowShelf, 16, 60, 0.175 }, { Kind::lowShelf, -5, 60, 0.175 }, { Kind::peak, 12, 8000, 2.0 },
                     { Kind::highShelf, -21, 8000, 0.175 } }) },
        { "Program EQ right keeps its own values unlinked", "LIVE.ManleyEQ", 48000, { { 0, 1 }, { 5, 0.006f }, { 10, 0.0f } }, 1,
          cascade ({ { Kind::lowShelf, 8, 20, 0.175 }, { Kind::lowShelf, -10, 20, 0.175 }, { Kind::peak, 10, 16000, 0.713 },
                     { Kind::highShelf, -10.5, 20000, 0.175 } }) },
        { "PreEQ three bands", "PreEQ", 44100, { { 0, 1 }, { 1, 0.8f }, { 2, 0.2f }, { 3, 0 } }, 0,
          cascade ({ { Kind::lowShelf, 15, 100, 1 }, { Kind::peak, 9, 2000, 1 }, { Kind::highShelf, -15, 4000, 1 } }) },
        { "PostEQ three bands", "PostEQ", 88200, { { 0, 0.1f }, { 1, 1 }, { 2, 0.9f }, { 3, 0.7f } }, 0,
          cascade ({ { Kind::lowShelf, -12, 100, 1 }, { Kind::peak, 15, 7250, 1 }, { Kind::highShelf, 6, 4000, 1 } }) },
        { "AcousticEQ four bands and level", "AcousticEQ", 44100,
          { { 0, 0 }, { 1, 1 }, { 2, 0.25f }, { 3, 0.75f }, { 4, 1 }, { 5, 0.1f }, { 6, 0.9f } }, 0,
          cascade ({ { Kind::lowShelf, -12, 90, 1 }, { Kind::peak, 12, 140, 0.7 }, { Kind::peak, -6, 2300, 0.7 },
                     { Kind::highShelf, 6, 3000, 1 } },
                   std::pow (10.0, 18.0 / 20.0)) },
        { "PQ4Quib four bands and level", "PQ4Quib", 48000,
          { { 0, 1 }, { 1, 0.2f }, { 2, 0.7f }, { 3, 0.9f }, { 4, 0.3f }, { 5, 0 }, { 6, 0.4f } }, 0,
          cascade ({ { Kind::lowShelf, 18, 135, 1 }, { Kind::peak, -10.8, 1150, 0.7 }, { Kind::peak, 14.4, 2750, 0.7 },
                     { Kind::highShelf, -18, 6500, 1 } },
                   std::pow (10.0, -3.6 / 20.0)) },
        { "AttackEQ settled at its defaults: 3 low + 0.141 direct + 3 high", "AttackEQ", 44100, {}, 0,
          attackMix (0.5, attackDirect, 0.5) },
        { "AttackEQ low band only", "AttackEQ", 48000, { { 0, 1 }, { 1, 0 }, { 2, 0 } }, 0, attackMix (1, 0, 0) },
        { "HPFPRObass defaults: 2 x the volume law above 134 Hz", "HPFPRObass", 44100, {}, 0,
          cascade ({ { Kind::highpass, 0, 134, 0.7 } }, 2.0 * volumeLaw (0.5)) },
        { "HPFPRObass 35 Hz at full volume", "HPFPRObass", 96000, { { 0, 0 }, { 1, 1 } }, 0,
          cascade ({ { Kind::highpass, 0, 35, 0.7 } }, 2.0 * volumeLaw (1.0)) },
    };
}

// Holds no state; it only groups the tests under one name.
class EqFilters : public ::testing::Test
{
};
} // namespace

// Compares magnitudes in dB, so phase and polarity are not checked here.
TEST_F (EqFilters, ImpulseResponsesMatchTheCookbookCascade)
{
    const double frequencies[] { 20, 45, 90, 150, 300, 700, 1200, 2500, 4000, 7000, 11000, 15000, 19000 };
    for (const ResponseCase& c : responseCases())
    {
        SCOPED_TRACE (c.label);
        auto fx = create (c.id, c.rate);
        const int channels = channelsOf (*fx);
        prepare (*fx, c.settings, channels);
        // 65536 samples last about 1.5 s at 44100 Hz, long enough for the slow low-frequency poles
        // to decay; cutting the tail would skew the measured bass. The chosen channel is copied
        // out, as a reference into the returned temporary would dangle.
        const auto h = impulseResponses (*fx, channels, 1 << 16)[size_t (c.channel)];
        for (double f : frequencies)
        {
            // Keeps clear of Nyquist, where the reference's tangent grows without bound. With
            // these rates it drops just 19000 Hz at 32000, whose limit is 15680 Hz.
            if (f >= 0.49 * c.rate)
                continue;
            SCOPED_TRACE (testing::Message() << f << " Hz");
            // The AttackEQ row with only its low band shows why there are two checks: at 700 Hz it
            // already expects about −65 dB, so the result need only stay under −55 dB there.
            const double expected = db (c.reference (f, c.rate));
            // Deep in a stop band single precision sets the floor.
            if (expected < -60.0)
                EXPECT_LT (db (measured (h, f, c.rate)), -55.0);
            else
                EXPECT_NEAR (db (measured (h, f, c.rate)), expected, 0.05);
        }
    }
}

// At its centre a peak's s² + 1 vanishes, leaving (a/Q)·(a·Q) = a², the full gain whatever the Q.
// Bands 0 and 9 are shelves and have no such centre, so the loop runs from 1 to 8.
TEST_F (EqFilters, EachTenBandPeakAtFullGivesPlus15DbAtItsCentre)
{
    const double centres[] { 60, 120, 250, 500, 1000, 2000, 4000, 8000 };
    for (int band = 1; band <= 8; ++band)
    {
        const double hz = centres[band - 1];
        SCOPED_TRACE (hz);
        auto fx = create ("LIVE.EQ10", 44100);
        prepare (*fx, { { band, 1.0f } }, 1);
        const auto h = impulseResponses (*fx, 1, 1 << 16)[0];
        // The one-pole cutoffs take at most 0.08 dB at these frequencies.
        EXPECT_NEAR (db (measured (h, hz, 44100)), 15.0, 0.1);
    }
}

// Demands exact equality, not a tolerance: a band at 0 dB must not even add rounding error.
TEST_F (EqFilters, FlatAtTheirDefaultsSampleForSample)
{
    const auto noise = testsupport::noise (20000, 41, 0.5f);
    for (const char* id : { "LIVE.EQ6", "LIVE.EQ4", "GraphicalEQ7", "PreEQ", "PostEQ", "AcousticEQ", "PQ4Quib" })
    {
        SCOPED_TRACE (id);
        auto fx = create (id, 44100);
        prepare (*fx, {}, 1);
        // 333 does not divide 20000, so the signal length is no whole number of blocks.
        const auto out = testsupport::processMono (*fx, noise, 333);
        for (size_t i = 0; i < noise.size(); ++i)
            ASSERT_EQ (out[i], noise[i]) << "sample " << i;
    }
}

// Looks for poles on or outside the unit circle through their effect: a response that grows, or
// that never fades.
TEST_F (EqFilters, EveryEqIsStableAtEveryRateAndSetting)
{
    // Extremes of every knob, and each selector of the program EQ at its top entry, at the rates
    // where the high bands meet Nyquist.
    for (float rate : { 8000.0f, 22050.0f, 32000.0f, 44100.0f })
        for (const char* id : kEqIds)
            for (float knob : { 0.0f, 0.5f, 0.01f, 1.0f })
            {
                SCOPED_TRACE (testing::Message() << id << " at " << rate << " Hz, every knob " << knob);
                auto fx = create (id, rate);
                const int channels = channelsOf (*fx);
                Settings settings;
                // Writes the same value to every index, selectors and switches included, so a knob
                // of 1 also turns on the program EQ's link.
                for (int i = 0; i < fx->getNumParameters(); ++i)
                    settings.push_back ({ i, knob });
                prepare (*fx, settings, channels);
                const auto h = impulseResponses (*fx, channels, int (rate))[0];
                // Fatal and placed first, so the rms and peak below are taken from finite samples
                // only.
                ASSERT_TRUE (testsupport::allFinite (h));
                // The response lasts one second and this is its last quarter: at 8000 Hz, 2000
                // samples from 6000 on. Both divisions round down, so the range stays inside h at
                // 22050 as well (16537 + 5512).
                const double tail = testsupport::rms (h.data() + h.size() * 3 / 4, h.size() / 4);
                EXPECT_LT (tail, 1e-6) << "the response dies away";
                EXPECT_LT (testsupport::peak (h), 1e4) << "bounded: at most the gain of every band and the level together";
            }
}

TEST_F (EqFilters, ParameterTextsReadAsTheirTablesSay)
{
    struct TextCase
    {
        const char* id;
        int index;
        float value; // NaN: the default
        const wchar_t* text;
    };
    // NaN lies outside the knob range, so it can mark "leave alone". It compares unequal even to
    // itself, which is why the loop asks std::isnan.
    const float kDefault = std::nanf ("");
    // The rows pin rounding as well as range: 101.6 Hz must read 102Hz, and a knob of 1/6 gives 5
    // − 15 and must read -10.0dB, not -9.99dB. For the program EQ's selectors, 0.0004 still reads
    // the 1.0kHz entry, while 0.001 on the matching right-hand selector reads 1.5kHz.
    const TextCase cases[] {
        { "LIVE.EQ10", 0, 0.0f, L"-15.0dB" }, { "LIVE.EQ10", 3, 0.3f, L"-6.00dB" }, { "LIVE.EQ10", 5, kDefault, L"+0.00dB" },
        { "LIVE.EQ10", 9, 0.6f, L"+3.00dB" }, { "LIVE.EQ10", 1, 1.0f, L"+15.0dB" }, { "LIVE.EQ10", 2, 1.0f / 6.0f, L"-10.0dB" },
        { "LIVE.EQ10", 10, 1.0f, L"+12.0dB" }, { "LIVE.EQ10", 11, 0.0f, L"2.00Hz" }, { "LIVE.EQ10", 11, kDefault, L"6.98Hz" },
        { "LIVE.EQ10", 11, 0.2f, L"102Hz" }, { "LIVE.EQ10", 11, 1.0f, L"500Hz" }, { "LIVE.EQ10", 12, 0.0f, L"5000.0Hz" },
        { "LIVE.EQ10", 12, 0.2f, L"10000Hz" }, { "LIVE.EQ10", 12, 1.0f, L"30000Hz" }, { "LIVE.EQ6", 6, 1.0f, L"+15.0dB" },
        { "LIVE.EQ6", 0, 0.6f, L"+3.00dB" }, { "LIVE.EQ4", 3, 0.0f, L"-15.0dB" }, { "GraphicalEQ7", 0, 0.8f, L"9.0" },
        { "PreEQ", 2, kDefault, L"4250.0Hz" }, { "PreEQ", 2, 0.0f, L"500.0Hz" }, { "PreEQ", 2, 1.0f, L"8000.0Hz" },
        { "PreEQ", 1, kDefault, L"0.0dB" }, { "PostEQ", 3, 0.0f, L"-15.0dB" }, { "AcousticEQ", 5, kDefault, L"300Hz" },
        { "AcousticEQ", 6, kDefault, L"1500Hz" }, { "AcousticEQ", 4, 1.0f, L"18.0dB" }, { "AcousticEQ", 0, 0.0f, L"-12.0dB" },
        { "PQ4Quib", 2, kDefault, L"850Hz" }, { "PQ4Quib", 4, kDefault, L"4250Hz" }, { "PQ4Quib", 0, 0.0f, L"-18.0dB" },
        { "LIVE.ManleyEQ", 1, kDefault, L"120Hz" }, { "LIVE.ManleyEQ", 5, kDefault, L"16.0kHz" },
        { "LIVE.ManleyEQ", 7, kDefault, L"20kHz" }, { "LIVE.ManleyEQ", 8, kDefault, L"OFF" }, { "LIVE.ManleyEQ", 0, kDefault, L"5.0" },
        { "LIVE.ManleyEQ", 5, 0.006f, L"8.0kHz" }, { "LIVE.ManleyEQ", 14, 0.001f, L"1.5kHz" },
        { "LIVE.ManleyEQ", 5, 0.0004f, L"1.0kHz" }, { "LIVE.ManleyEQ", 10, 0.002f, L"60Hz" }, { "LIVE.ManleyEQ", 8, 0.5f, L"ON" },
        { "AttackEQ", 2, kDefault, L"5.0" }, { "HPFPRObass", 0, 0.0f, L"35Hz" }, { "HPFPRObass", 0, kDefault, L"134Hz" },
        { "HPFPRObass", 0, 1.0f, L"200Hz" }, { "HPFPRObass", 1, kDefault, L"5.0" },
    };
    for (const TextCase& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.id << " parameter " << c.index << " at " << c.value);
        // A new effect for each row, so a default is never one that an earlier row has changed.
        // Nothing is processed, so the text has to follow setParameter at once.
        auto fx = create (c.id, 44100);
        if (! std::isnan (c.value))
            fx->setParameter (c.index, c.value);
        EXPECT_EQ (fx->getParameterText (c.index), std::wstring (c.text));
    }
}

TEST_F (EqFilters, PreAndPostEqAreTheSameToneControl)
{
    // The fixed seed repeats the same knobs on each run, so a failure can be reproduced.
    std::mt19937 random (77);
    std::uniform_real_distribution<float> knob (0.0f, 1.0f);
    auto pre = create ("PreEQ", 48000);
    auto post = create ("PostEQ", 48000);
    Settings settings;
    for (int i = 0; i < 4; ++i)
        settings.push_back ({ i, knob (random) });
    prepare (*pre, settings, 1);
    prepare (*post, settings, 1);
    const auto noise = testsupport::noise (9000, 8, 0.5f);
    const auto a = testsupport::processMono (*pre, noise, 256);
    const auto b = testsupport::processMono (*post, noise, 256);
    // Without this, two effects that merely passed the noise through would also compare equal.
    EXPECT_NE (a, noise);
    EXPECT_EQ (a, b);
}

TEST_F (EqFilters, AttackEqLevelsGlideATenthPerBlock)
{
    // First block after construction: low and high at 0.5, direct a tenth of the way to 0.0940.
    fxEQAttack::Levels levels;
    // The expected third gain is 0.5 + 0.1·(0.0940 − 0.5) = 0.4594; the first two are already at
    // their targets and must not move.
    levels.target = { 0.5f, 0.5f, fxEQAttack::directLaw (0.5f) };
    levels.glide();
    EXPECT_FLOAT_EQ (levels.gain[0], 0.5f);
    EXPECT_FLOAT_EQ (levels.gain[1], 0.5f);
    EXPECT_NEAR (levels.gain[2], 0.4594, 5e-5);
    EXPECT_NEAR (fxEQAttack::directLaw (1.0f), 0.9743, 5e-5);

    // 90 % of a step is covered after 22 blocks, not before: counted in blocks, whatever their
    // length. The direct path alone carries a constant input: the output is 1.5 × its gain.
    for (int blockSize : { 16, 1000 })
    {
        SCOPED_TRACE (blockSize);
        auto fx = create ("AttackEQ", 44100);
        // The low band has to be silent, since its low-pass would also carry the constant input;
        // the high band's high-pass blocks a constant once settled.
        prepare (*fx, { { 0, 0 }, { 1, 0 }, { 2, 0 } }, 1);
        testsupport::processMono (*fx, std::vector<float> (size_t (2000 * 64)), 64); // every level at 0
        // Starts a glide from 0 towards about 0.9743, so after n blocks the part covered is 1 −
        // 0.9ⁿ.
        fx->setParameter (2, 1.0f);
        const auto out = testsupport::processMono (*fx, std::vector<float> (size_t (22 * blockSize), 1.0f), blockSize);
        // Removes the mix factor 1.5 and the target gain, leaving the fraction covered: 1 − 0.9²²
        // ≈ 0.9015, which fits between 0.90 and 0.91.
        const double covered = out.back() / 1.5 / double (fxEQAttack::directLaw (1.0f));
        EXPECT_GT (covered, 0.90);
        EXPECT_LT (covered, 0.91);
        // The last sample of block 21, where 1 − 0.9²¹ ≈ 0.8906 is still short of 90 %. Getting
        // the same figures with blocks of 16 and of 1000 shows that time in samples plays no part.
        const double before = out[size_t (21 * blockSize - 1)] / 1.5 / double (fxEQAttack::directLaw (1.0f));
        EXPECT_LT (before, 0.90);
    }
}

// The volume law has no constant term, so a knob at 0 means a gain of exactly 0. The check covers
// the last 4410 samples, a tenth of a second, and allows a residue below 1e-6.
TEST_F (EqFilters, BassFilterVolumeGlidesToSilenceAtZero)
{
    auto fx = create ("HPFPRObass", 44100);
    prepare (*fx, { { 1, 0.0f } }, 1);
    const auto out = testsupport::processMono (*fx, testsupport::sine (1000, 44100, 44100), 128);
    EXPECT_LT (testsupport::peak (std::vector<float> (out.end() - 4410, out.end())), 1e-6);
}

TEST_F (EqFilters, ProgramEqLinkCopiesLeftToRightThenMirrorsEachChange)
{
    auto fx = create ("LIVE.ManleyEQ", 44100);
    // Powered on before any knob is written, unlike in prepare, so the changes below reach an
    // effect that is already running.
    testsupport::powerOnAndSettle (*fx, 2);
    // Indices 0 to 7 are the left channel and index + 9 is the matching right one; index 8 between
    // them is the link switch.
    const Settings left { { 0, 0.9f }, { 1, 0.001f }, { 2, 0.2f }, { 3, 0.7f }, { 4, 0.3f }, { 5, 0.004f }, { 6, 0.6f }, { 7, 0.002f } };
    for (const auto& [index, value] : left)
        fx->setParameter (index, value);

    // Exactly 0.5 reads ON but does not link.
    fx->setParameter (8, 0.5f);
    // The link takes effect while processing, so one silent block has to run before the parameters
    // are read back.
    testsupport::processChannels (*fx, std::vector<std::vector<float>> (2, std::vector<float> (64)), 64);
    // Left knob 3 was set to 0.7, so 0.01 at its partner 12 shows that nothing was copied.
    EXPECT_FLOAT_EQ (fx->getParameter (12), 0.01f);

    fx->setParameter (8, 1.0f);
    testsupport::processChannels (*fx, std::vector<std::vector<float>> (2, std::vector<float> (64)), 64);
    for (const auto& [index, value] : left)
        EXPECT_FLOAT_EQ (fx->getParameter (index + 9), value) << "index " << index + 9;

    // Both writes are pending in the same block and go opposite ways, 11 to 2 and 4 to 13. Copying
    // one whole side over the other would lose one of them.
    fx->setParameter (11, 0.3f); // a right change reaches the left once
    fx->setParameter (4, 0.8f); // and a left one the right
    const auto noise = testsupport::noise (8192, 5, 0.3f);
    const auto out = testsupport::processChannels (*fx, { noise, noise }, 256);
    EXPECT_FLOAT_EQ (fx->getParameter (2), 0.3f);
    EXPECT_FLOAT_EQ (fx->getParameter (13), 0.8f);
    // Both channels receive the same noise, so any difference could only come from settings that
    // were not mirrored.
    EXPECT_EQ (out[0], out[1]) << "linked channels sound alike";
    EXPECT_NE (out[0], noise);
}

TEST_F (EqFilters, AcousticEqTracesEverySetParameterCallAnyIndex)
{
    testsupport::TraceSinkCapture capture;
    auto fx = create ("AcousticEQ", 44100);
    // Discards whatever was traced during construction, so the count below covers just the two
    // calls.
    capture.take();
    // Index 9 lies above the 0 to 6 used for this effect in the other tests, yet the call must
    // still be traced.
    fx->setParameter (9, 0.25f);
    fx->setParameter (3, 0.75f);
    const auto lines = capture.take();
    // Fatal, because the next two checks index into lines.
    ASSERT_EQ (lines.size(), 2u);
    // 0.25 and 0.75 are exact in binary, so their six decimals are certain; the newline belongs to
    // the traced text.
    EXPECT_EQ (lines[0], "fxAcousticEQ::setParameter, idx:9, value:0.250000\n");
    EXPECT_EQ (lines[1], "fxAcousticEQ::setParameter, idx:3, value:0.750000\n");
}
