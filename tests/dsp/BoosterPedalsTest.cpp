// The six boosters through the registry: the booster curve's published figures, silence, full-scale
// input, the knobs against their filters' analytic responses, every rate, block splits,
// allocation-free processing and the treble boosters' setter trace.

#include "BiQuadResponse.h"
#include "BlockSplit.h"
#include "FxHarness.h"
#include "SettledFx.h"
#include "TestSignals.h"
#include "TraceSinkCapture.h"

#include "effects/drive/BoosterPedal.h"
#include "framework/FxRegistry.h"
#include "framework/TraceSink.h"

#include <gtest/gtest.h>

#include <complex>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace DSPLib;
using testsupport::CookbookDesign;

namespace
{
const char* const kBoosterIds[] = { "Booster", "TrebleBooster", "LIVE.TrebleBooster", "LIVE.VoxV810", "LIVE.Booster",
                                    "LIVE.SparkBooster" };

using Settings = testsupport::FxSettings;

/** A small sine's fundamental once everything has settled (0.5 s), over 0.4 s; small, so that the
    curve works as its small-signal gain and two settings compare as linear filters. */
double fundamentalThrough (const std::string& id, float rate, const Settings& settings, double f)
{
    auto fx = testsupport::makeSettledFx (id, rate, settings);
    const int settle = int (rate / 2);
    const auto out = testsupport::processMono (*fx, testsupport::sine (f, rate, settle + int (rate * 0.4f), 0.002), 256);
    return testsupport::amplitudeAt (out, f, rate, size_t (settle));
}

using TracedLines = testsupport::TraceSinkCapture;

/** |H| of the one-pole high-pass y = c·(x − x[−1] + y[−1]) at f, c = exp(−2π·fc/fs). */
double onePoleHighpass (double fc, double f, double rate)
{
    const double c = std::exp (-2.0 * testsupport::kPi * fc / rate);
    const std::complex<double> z1 = std::polar (1.0, -2.0 * testsupport::kPi * f / rate);
    return std::abs (c * (1.0 - z1) / (1.0 - c * z1));
}

/** |H| of the core's two DC blockers y = x − x[−1] + 0.997·y[−1] at f. */
double twoDcBlockers (double f, double rate)
{
    const std::complex<double> z1 = std::polar (1.0, -2.0 * testsupport::kPi * f / rate);
    const double one = std::abs ((1.0 - z1) / (1.0 - 0.997 * z1));
    return one * one;
}

/** The booster curve written out by hand: c = x·g + 0.2 held to [−0.60028, 1]. */
double boosterCurve (double x, double inputGain)
{
    const double c = std::min (1.0, std::max (-0.600279987, x * inputGain + 0.2));
    return (0.49206388 - 2.20625901 * c) / (1.0 - 0.647866488 * c + 1.36206162 * c * c);
}
} // namespace

TEST (BoosterPedals, CurveHasItsPublishedFigures)
{
    struct Case
    {
        float inputGain;
        float x;
        double expected;
        double tolerance;
    };
    const Case cases[] = {
        { BoosterCore::kStandardInput, 0.0f, 0.0549374, 1e-6 }, { BoosterCore::kStandardInput, 0.5664f, -1.0, 1e-3 },
        { BoosterCore::kStandardInput, -0.5666f, 0.966343, 1e-4 }, { BoosterCore::kHotInput, 0.4009f, -1.0, 1e-3 },
        { BoosterCore::kHotInput, -0.4011f, 0.966343, 1e-4 },    { BoosterCore::kStandardInput, 5.0f, -1.0, 1e-6 },
        { BoosterCore::kStandardInput, -5.0f, 0.966343, 1e-5 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.inputGain << " at " << c.x);
        auto curve = BoosterCore::makeCurve (c.inputGain);
        float y = 0.0f;
        curve.processRational (&c.x, &y, 1);
        EXPECT_NEAR (y, c.expected, c.tolerance);
        EXPECT_NEAR (y, boosterCurve (c.x, c.inputGain), 1e-5);
    }

    // Small-signal gain: the central difference around 0.
    for (const auto& [gain, slope] : { std::pair { BoosterCore::kStandardInput, -3.361 }, std::pair { BoosterCore::kHotInput, -4.747 } })
    {
        auto curve = BoosterCore::makeCurve (gain);
        const float x[2] = { -1e-3f, 1e-3f };
        float y[2] {};
        curve.processRational (x, y, 2);
        EXPECT_NEAR ((y[1] - y[0]) / 2e-3, slope, 5e-3);
    }
}

TEST (BoosterPedals, SilenceComesOutSilentOnceTheBlockersSettle)
{
    // The core: the curve's constant reaches the output as a step that the second blocker drains.
    BoosterCore core;
    std::vector<float> out (44100);
    const std::vector<float> silence (out.size());
    core.process (silence.data(), out.data(), uint32_t (out.size()));
    EXPECT_NEAR (out[0], 0.0549374f, 1e-6);
    EXPECT_NEAR (out[1], 0.0549374f * 0.997f, 1e-6);
    EXPECT_LT (std::fabs (out.back()), 1e-9f);

    for (const char* id : kBoosterIds)
    {
        SCOPED_TRACE (id);
        auto fx = testsupport::makeSettledFx (id, 48000.0f);
        testsupport::processMono (*fx, std::vector<float> (48000), 512);
        EXPECT_LT (testsupport::peak (testsupport::processMono (*fx, std::vector<float> (4800), 512)), 1e-9);
    }
}

TEST (BoosterPedals, FullScaleWithEveryKnobUpStaysFiniteAndBounded)
{
    for (const char* id : kBoosterIds)
    {
        for (float rate : { 8000.0f, 22050.0f, 48000.0f, 192000.0f })
        {
            SCOPED_TRACE (testing::Message() << id << " at " << rate);
            auto fx = testsupport::makeSettledFx (id, rate, testsupport::everyKnobAt (id, 1.0f));
            const auto out = testsupport::processMono (*fx, testsupport::sine (82.5, rate, int (rate), 1.0), 256);
            ASSERT_TRUE (testsupport::allFinite (out));
            // The curve spans 1.97 peak to peak; shelves, voice and level add at most 12 + 12 + 5 dB.
            EXPECT_LT (testsupport::peak (out), 2.0 * 28.2 * 1.01);
            EXPECT_GT (testsupport::rms (out), 0.02) << "an 82.5 Hz tone still passes the treble boosters' high-pass";
        }
    }
}

TEST (BoosterPedals, KnobsMoveTheFundamentalAsTheirFiltersDesign)
{
    // The change of a small sine's fundamental between two settings against the analytic response
    // of what the knob moves. Low shelves (S = 1) at 100 Hz, high shelves at 3 kHz, ±12 dB; the
    // voice's +5 dB peak at 400 Hz (Q 0.7) and +5 dB low shelf at 200 Hz (S = 0.175).
    const double rate = 48000.0;
    auto shelf = [&] (CookbookDesign d, double db, double f0, double s, double f) {
        return testsupport::cookbookMagnitudeDb (d, db, f0, s, f, rate);
    };
    auto onePoleDb = [&] (double fc, double f) {
        const double p = std::exp (-2.0 * testsupport::kPi * fc / rate);
        return testsupport::toDb (std::abs ((1.0 - p) / (1.0 - p * std::polar (1.0, -2.0 * testsupport::kPi * f / rate))));
    };
    struct Case
    {
        const char* id;
        Settings from, to;
        double f;
        double expectedDb;
    };
    const Case cases[] = {
        { "LIVE.Booster", { { 0, 0.5f } }, { { 0, 1.0f } }, 8000.0, shelf (CookbookDesign::highShelf, 12.0, 3000.0, 1.0, 8000.0) },
        { "LIVE.Booster", { { 1, 0.5f } }, { { 1, 0.0f } }, 50.0, shelf (CookbookDesign::lowShelf, -12.0, 100.0, 1.0, 50.0) },
        { "LIVE.Booster", { { 2, 0.5f } }, { { 2, 1.0f } }, 1000.0, 12.0 },
        { "LIVE.SparkBooster", { { 2, 0.5f } }, { { 2, 0.0f } }, 400.0, 5.0 },
        { "LIVE.SparkBooster", { { 2, 0.5f } }, { { 2, 0.8f } }, 100.0, shelf (CookbookDesign::lowShelf, 5.0, 200.0, 0.175, 100.0) },
        { "LIVE.SparkBooster", { { 2, 0.5f } }, { { 2, 1.0f } }, 100.0, shelf (CookbookDesign::lowShelf, 5.0, 200.0, 0.175, 100.0) },
        { "LIVE.SparkBooster", { { 2, 0.5f } }, { { 2, 0.2f } }, 400.0, 0.0 },
        { "LIVE.VoxV810", { { 2, 1.0f } }, { { 2, 0.0f } }, 3000.0, onePoleDb (1500.0, 3000.0) - onePoleDb (10000.0, 3000.0) },
        { "LIVE.VoxV810", { { 0, 0.5f } }, { { 0, 0.0f } }, 1000.0, -12.0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.id << " to " << c.to[0].second);
        const double change = testsupport::toDb (fundamentalThrough (c.id, float (rate), c.to, c.f) /
                                                 fundamentalThrough (c.id, float (rate), c.from, c.f));
        EXPECT_NEAR (change, c.expectedDb, 0.05);
    }

    // Level 0.5 on the valve booster is unity: at full gain (taper 0.99881) the hot core's
    // small-signal gain comes out as it is, through the 150 Hz high-pass, the blockers and the tone.
    const double gain = fundamentalThrough ("LIVE.VoxV810", float (rate), { { 1, 1.0f } }, 1000.0) / 0.002;
    const double expected = 4.747 * 0.99881 * onePoleHighpass (150.0, 1000.0, rate) * twoDcBlockers (1000.0, rate);
    EXPECT_NEAR (testsupport::toDb (gain), testsupport::toDb (expected) + onePoleDb (4900.0, 1000.0), 0.02);
}

TEST (BoosterPedals, TrebleBoostersCutAtTheirOwnCorners)
{
    // Input high-pass and output low-pass one-poles around the core and its two DC blockers.
    struct Case
    {
        const char* id;
        double highpassHz, lowpassHz;
    };
    for (const Case& c : { Case { "TrebleBooster", 468.0, 8000.0 }, Case { "LIVE.TrebleBooster", 1750.0, 5000.0 } })
    {
        SCOPED_TRACE (c.id);
        const double rate = 48000.0;
        auto response = [&] (double f) {
            const std::complex<double> z1 = std::polar (1.0, -2.0 * testsupport::kPi * f / rate);
            const double lp = std::exp (-2.0 * testsupport::kPi * c.lowpassHz / rate);
            return onePoleHighpass (c.highpassHz, f, rate) * twoDcBlockers (f, rate) * std::abs ((1.0 - lp) / (1.0 - lp * z1));
        };
        const double low = fundamentalThrough (c.id, float (rate), {}, 200.0);
        const double mid = fundamentalThrough (c.id, float (rate), {}, 3000.0);
        const double high = fundamentalThrough (c.id, float (rate), {}, 15000.0);
        EXPECT_NEAR (testsupport::toDb (low / mid), testsupport::toDb (response (200.0) / response (3000.0)), 0.05);
        EXPECT_NEAR (testsupport::toDb (high / mid), testsupport::toDb (response (15000.0) / response (3000.0)), 0.05);
    }
}

TEST (BoosterPedals, ARateChangeLeavesTheBoosterAsOneBuiltAtThatRate)
{
    const auto input = testsupport::noise (6000, 9, 0.5f);
    for (const char* id : kBoosterIds)
    {
        for (float rate : { 8000.0f, 22050.0f, 96000.0f })
        {
            SCOPED_TRACE (testing::Message() << id << " at " << rate);
            testsupport::expectRateSwitchLikeBuilt (id, rate, { { 0, 0.9f } }, input);
        }
    }
}

TEST (BoosterPedals, BlockSplitsGiveTheSameSamplesWithoutAllocating)
{
    const auto input = testsupport::noise (20000, 3, 0.5f);
    for (const char* id : kBoosterIds)
    {
        SCOPED_TRACE (id);
        const auto run = testsupport::renderWholeAndInOddBlocks ([&] { return testsupport::makeSettledFx (id, 48000.0f); },
                                                                 input, testsupport::OddBlockAux::input);
        EXPECT_EQ (run.split.allocations, 0);
        EXPECT_EQ (run.split.out, run.whole);
    }
}

TEST (BoosterPedals, TrebleBoostersTraceTheirSetterFromTheCallingThread)
{
    for (const char* id : { "TrebleBooster", "LIVE.TrebleBooster" })
    {
        SCOPED_TRACE (id);
        TracedLines traces;
        std::unique_ptr<IFxCommon> fx (FxRegistry::createFx (id));
        EXPECT_EQ (traces.take(), (std::vector<std::string> { "FxBoosterTreble::setParameter, idx:0, value:0.600000\n" }));
        fx->setParameter (0, 0.25f);
        fx->setParameter (3, 0.5f);
        EXPECT_EQ (traces.take(), (std::vector<std::string> { "FxBoosterTreble::setParameter, idx:0, value:0.250000\n",
                                                              "FxBoosterTreble::setParameter, idx:3, value:0.500000\n" }));
        fx->setSampleRate (48000.0f);
        fx->updateSampleRate();
        EXPECT_EQ (traces.take(), (std::vector<std::string> { "FxBoosterTreble::setParameter, idx:0, value:0.250000\n" }));
        fx->powerOn (true);
        testsupport::processMono (*fx, testsupport::noise (4096, 2), 256);
        EXPECT_TRUE (traces.take().empty()) << "the audio thread writes no line";
    }
}
