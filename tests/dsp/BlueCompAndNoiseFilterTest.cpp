/*
 * Checks a compressor, two one-pole hiss filters and a comb hum reducer against figures worked out
 * in the test, from closed formulas or tables. Each case builds a new effect, sets its knobs, runs
 * a signal through the shared harness and compares either a getter or the output samples. Getters
 * that depend on knobs are mostly read after a block has been processed, while the rate test reads
 * its coefficient straight after setSampleRate and updateSampleRate, in that order.
 */
#include "FxHarness.h"
#include "TestSignals.h"

#include "effects/dynamics/FxBlueComp.h"
#include "effects/dynamics/FxNoiseFilter.h"
#include "effects/dynamics/FxNoiseFilterBasic.h"
#include "effects/dynamics/LogGainLaw.h"
#include "effects/dynamics/fxHumReduct.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <memory>
#include <tuple>

using namespace DSPLib;
using testsupport::alternating;
using testsupport::onePoleCoefficient;
using testsupport::powerOnAndSettle;
using testsupport::processChannels;

namespace
{
using Channels = std::vector<std::vector<float>>;

// Cases that set no rate of their own compute their expectations with this one, so the effects
// must run at 44.1 kHz unless told otherwise.
constexpr double kRate = 44100.0;

// The coefficients add up to 0.99881, so a knob fully up falls slightly short of unity gain.
double taper (double x) { return 0.37623838 * x + 0.31467932 * x * x + 0.16335705 * x * x * x + 0.1445363 * x * x * x * x; }
} // namespace

// ---------------------------------------------------------------------------------------------
// BlueComp

TEST (BlueComp, MakeUpFigures)
{
    const std::pair<float, double> rows[] { { 0.0f, 1.70 }, { 0.5f, 4.41 }, { 0.6f, 5.44 }, { 1.0f, 13.05 } };
    for (const auto& [sustain, makeUp] : rows)
    {
        FxBlueComp fx;
        fx.setParameter (FxBlueComp::kSustain, sustain);
        processChannels (fx, Channels { std::vector<float> (16) }, 16);
        EXPECT_NEAR (fx.getMakeUp(), makeUp, 0.005) << "sustain " << sustain;
        // The threshold falls linearly in dB as sustain rises, from -10 dB at 0 to -30 dB at 1.
        EXPECT_NEAR (20.0 * std::log10 (fx.getThreshold()), (1.0 - sustain) * 20.0 - 30.0, 1e-4);
    }
}

TEST (BlueComp, LinearLawAtThreeLevels)
{
    // A cubic in the knob position, here 0.4 with its square 0.16 and cube 0.064; it comes to
    // about 1.24 ms.
    const double attack = 0.1 * (0.00040519976 + 0.081999624 * 0.4 - 0.93320858 * 0.16 + 1.8518901 * 0.064) + 0.001;
    const double a = onePoleCoefficient (attack, kRate), r = onePoleCoefficient (0.25, kRate);
    for (float sustain : { 0.0f, 1.0f })
        for (double level : { 0.01, 0.2, 1.0 })
        {
            SCOPED_TRACE (testing::Message() << "sustain " << sustain << " level " << level);
            FxBlueComp fx;
            fx.setParameter (FxBlueComp::kSustain, sustain);
            fx.setParameter (FxBlueComp::kTone, 0.5f); // flat shelf
            fx.setParameter (FxBlueComp::kLevel, 1.0f);
            powerOnAndSettle (fx, 1);
            // Four seconds are sixteen release times, so the last sample shows the settled gain.
            const auto in = alternating (int (kRate) * 4, level);
            const auto out = processChannels (fx, Channels { in }, 128)[0];
            const double d = std::pow (10.0, ((1.0 - sustain) * 20.0 - 30.0) / 20.0);
            // Equals 0.2 + 0.8 / (d (2 - d)): at sustain 0, d = 0.3162 gives 1.70, the first row
            // of the make-up table.
            const double makeUp = (d * d - 2 * d - 5 + 1) / (5 * d * d - 10 * d);
            // The fixed point of e = (1 - r)(1 - a) e + a level: release acts on every sample, so
            // the envelope settles a little below the level.
            const double envelope = level * a / (1.0 - (1.0 - r) * (1.0 - a));
            // Above the threshold the output is 0.8 d + 0.2 envelope, a straight line of slope one
            // fifth. At envelope = d the gain is exactly 1, so the two branches meet without a
            // step.
            const double gain = envelope > d ? (d / envelope + 0.25) * 0.8 : 1.0;
            // The tolerance scales with the make-up because that factor also multiplies any error
            // in the gain.
            EXPECT_NEAR (out.back() / in.back(), gain * makeUp * 1.41 * taper (1.0), 2e-3 * makeUp);
        }
}

TEST (BlueComp, RateChangeRedesignsTheRelease)
{
    for (float rate : { 8000.0f, 96000.0f, 192000.0f })
    {
        FxBlueComp fx;
        fx.setSampleRate (rate);
        fx.updateSampleRate();
        EXPECT_NEAR (fx.getReleaseCoefficient(), onePoleCoefficient (0.25, rate), 1e-8) << rate;
    }
}

// ---------------------------------------------------------------------------------------------
// Hiss filters

TEST (NoiseFilters, CornersAndResponse)
{
    struct Row
    {
        const char* name;
        std::function<std::unique_ptr<NoiseFilterBase>()> make;
        float knob;
        double cutoff;
    };
    auto basic = [] { return std::unique_ptr<NoiseFilterBase> (new FxNoiseFilterBasic); };
    auto wide = [] { return std::unique_ptr<NoiseFilterBase> (new FxNoiseFilter); };
    // Cutoff falls linearly with the knob: at 0.6 the first kind gives 5000 - 0.6 * 3500 = 2900
    // Hz, the second 5000 - 0.6 * 4300 = 2420 Hz.
    const Row rows[] {
        { "LIVE.NoiseFilter", basic, 0.6f, 2900.0 }, { "LIVE.NoiseFilter", basic, 0.0f, 5000.0 },
        { "LIVE.NoiseFilter", basic, 1.0f, 1500.0 }, { "NoiseFilter", wide, 0.6f, 2420.0 },
        { "NoiseFilter", wide, 0.0f, 5000.0 },       { "NoiseFilter", wide, 1.0f, 700.0 },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE (testing::Message() << row.name << " at " << row.knob);
        auto fx = row.make();
        // Read before any setter runs, so this pins the default knob position.
        EXPECT_EQ (fx->getParameterText (0), L"6.0");
        fx->setParameter (0, row.knob);
        fx->setParameter (1, 0.0f); // no such parameter: changes nothing
        powerOnAndSettle (*fx, 1);
        EXPECT_NEAR (fx->getCutoff(), row.cutoff, 1e-3);
        const double e = std::exp (-2.0 * testsupport::kPi * row.cutoff / kRate);
        EXPECT_NEAR (fx->getPole(), e, 1e-6);
        // The response of y = (1 - e) x + e y1 at 1 kHz, against the measured one.
        const double w = 2.0 * testsupport::kPi * 1000.0 / kRate;
        const double expected = (1.0 - e) / std::abs (1.0 - e * std::polar (1.0, -w));
        const auto in = testsupport::sine (1000.0, kRate, 20000, 0.5);
        const auto out = processChannels (*fx, Channels { in }, 128)[0];
        // The first 4410 samples, 0.1 s, are left out so that the filter's onset does not colour
        // the measurement.
        EXPECT_NEAR (testsupport::amplitudeAt (out, 1000.0, kRate, 4410) / 0.5, expected, 2e-3);
    }
}

// ---------------------------------------------------------------------------------------------
// Hum reducer

TEST (HumReduct, PeriodsAtEveryRate)
{
    // Each period is the rate divided by the mains frequency, a whole number in every row: 44100 /
    // 60 = 735 and 44100 / 50 = 882. Knob 0.4 lies just under the switch point at 0.5 and must
    // still select 50 Hz.
    const std::tuple<float, float, int> rows[] {
        { 44100.0f, 1.0f, 735 },  { 48000.0f, 1.0f, 800 },  { 88200.0f, 1.0f, 1470 }, { 96000.0f, 1.0f, 1600 },
        { 44100.0f, 0.4f, 882 },  { 48000.0f, 0.0f, 960 },  { 88200.0f, 0.0f, 1764 }, { 96000.0f, 0.0f, 1920 },
    };
    for (const auto& [rate, mains, period] : rows)
    {
        SCOPED_TRACE (testing::Message() << rate << " Hz, mains knob " << mains);
        fxHumReduct fx;
        fx.setSampleRate (rate);
        fx.updateSampleRate();
        fx.setParameter (fxHumReduct::kMains, mains);
        processChannels (fx, Channels { std::vector<float> (16) }, 16);
        EXPECT_EQ (fx.getComb().getPeriod(), period);
        EXPECT_EQ (fx.getParameterText (fxHumReduct::kMains), mains < 0.5f ? L"50Hz" : L"60Hz");
    }
    fxHumReduct fx;
    // The history has to hold the longest period in use; the table's largest is 1920 samples.
    EXPECT_EQ (fx.getComb().getHistoryLength(), 22050);
}

TEST (HumReduct, DefaultsLeaveFourTenthsOfSixtyHertzAfterOnePeriod)
{
    fxHumReduct fx;
    powerOnAndSettle (fx, 1);
    const auto in = testsupport::sine (60.0, kRate, 6000, 1.0);
    const auto out = processChannels (fx, Channels { in }, 128)[0];
    // The comb has only silence to subtract until one full period has passed.
    for (size_t i = 0; i < 735; ++i)
        ASSERT_FLOAT_EQ (out[i], in[i]) << "sample " << i;
    // 60 Hz at 44.1 kHz is exactly 735 samples, so x[n] - 0.6·x[n - 735] = 0.4·x[n].
    for (size_t i = 735; i < out.size(); ++i)
        ASSERT_NEAR (out[i], 0.4f * in[i], 1e-5f) << "sample " << i;
}

TEST (HumReduct, DepthZeroPassesTheInput)
{
    fxHumReduct fx;
    fx.setParameter (fxHumReduct::kDepth, 0.0f);
    powerOnAndSettle (fx, 1);
    // 3000 samples span more than four 60 Hz periods, so the delayed signal is no longer silent
    // and exact equality shows that none of it is mixed in.
    const auto in = testsupport::noise (3000, 9, 0.7f);
    EXPECT_EQ (processChannels (fx, Channels { in }, 128)[0], in);
}
