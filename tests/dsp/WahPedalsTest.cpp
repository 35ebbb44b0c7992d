// The pedal wahs and the LFO wah: the glide of a new pedal against its geometric law, the +26 dB
// peak at the pedal's ends (wet only: half dry would read 6 dB less), the repeated-value rule of
// each model, and the LFO wah's rate law, sweep limits, mix and held second mix slot.

#include "FxHarness.h"
#include "SettledFx.h"
#include "TestSignals.h"

#include "effects/filter/FxAutoWah.h"
#include "effects/filter/PedalWah.h"
#include "framework/FxRegistry.h"
#include "framework/SampleRate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace DSPLib;

namespace
{
constexpr double kRate = 48000.0;

/** The effect's own rate set to kRate; powered on. */
std::unique_ptr<IFxCommon> make (const std::string& id)
{
    auto fx = testsupport::makeAtOwnRate (id, float (kRate));
    fx->powerOn (true);
    return fx;
}

double gainDbAt (IFxCommon& fx, double hz, int length)
{
    const auto x = testsupport::sine (hz, kRate, length, 0.01);
    const auto y = testsupport::processMono (fx, x, 128);
    const size_t from = size_t (length) / 2;
    return testsupport::toDb (testsupport::amplitudeAt (y, hz, kRate, from) / testsupport::amplitudeAt (x, hz, kRate, from));
}

/** The default taper, written out from its polynomial. */
double defaultTaper (double v)
{
    return 0.37623838 * v + 0.31467932 * v * v + 0.16335705 * v * v * v + 0.1445363 * v * v * v * v;
}
} // namespace

TEST (PedalWah, ANewPedalGlidesFrom400TowardsItsTargetsOnePercentPerSample)
{
    std::unique_ptr<IFxCommon> fx (FxRegistry::createFx ("CryWah"));
    auto& wah = dynamic_cast<PedalWah&> (*fx);
    EXPECT_EQ (wah.getCentreHz(), 400.0f);
    EXPECT_EQ (wah.getQuality(), 1.24f);
    fx->powerOn (true);
    testsupport::processMono (*fx, std::vector<float> (512), 64); // the glide has started
    const double centre0 = wah.getCentreHz();
    ASSERT_GT (centre0, 400.0);
    ASSERT_LT (centre0, 880.0);
    for (int more : { 1, 10, 100, 1000 })
    {
        SCOPED_TRACE (more);
        const double centreBefore = wah.getCentreHz(), qualityBefore = wah.getQuality();
        testsupport::processMono (*fx, std::vector<float> (size_t (more)), 1);
        const double share = std::pow (0.99, more);
        EXPECT_NEAR (880.0 - wah.getCentreHz(), (880.0 - centreBefore) * share, 0.01);
        EXPECT_NEAR (1.912 - wah.getQuality(), (1.912 - qualityBefore) * share, 1e-5);
    }
    EXPECT_NEAR (wah.getCentreHz(), 880.0, 0.01);
    EXPECT_NEAR (wah.getQuality(), 1.912, 1e-5);
}

TEST (PedalWah, PedalEndsPeakAt26DbOnTheirCentresWithTheFilteredSignalAlone)
{
    struct Case
    {
        const char* id;
        float pedal;
        float centre;
        float quality;
    };
    const Case cases[] = {
        { "CryWah", 1.0f, 2000.0f, 1.24f },
        { "CryWah", 0.0f, 400.0f, 2.2f },
        { "LIVE.CryWah", 1.0f, 2000.0f, 1.24f },
        { "LIVE.CryWah", 0.0f, 400.0f, 2.2f },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE (std::string (c.id) + " pedal " + std::to_string (c.pedal));
        auto fx = make (c.id);
        fx->setParameter (PedalWah::kPedal, c.pedal);
        testsupport::processMono (*fx, std::vector<float> (4096), 128);
        const auto& wah = dynamic_cast<PedalWah&> (*fx);
        EXPECT_NEAR (wah.getCentreHz(), c.centre, 0.01);
        // A float glide stops a few ulps short of its target.
        EXPECT_NEAR (wah.getQuality(), c.quality, 2e-5);
        EXPECT_NEAR (gainDbAt (*fx, c.centre, 48000), 26.0, 0.05);
    }
}

TEST (PedalWah, OnlyTheLiveModelReappliesARepeatedValue)
{
    struct Case
    {
        const char* id;
        int32_t appliedAfterRepeats; ///< writes 0.3 (the default), 0.7, 0.7
    };
    const Case cases[] = { { "CryWah", 2 }, { "LIVE.CryWah", 4 } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE (c.id);
        auto fx = make (c.id);
        const auto& wah = dynamic_cast<PedalWah&> (*fx);
        const int32_t before = wah.getAppliedWrites();
        for (float value : { 0.3f, 0.7f, 0.7f })
        {
            fx->setParameter (PedalWah::kPedal, value);
            testsupport::processMono (*fx, std::vector<float> (16), 128);
        }
        EXPECT_EQ (wah.getAppliedWrites() - before, c.appliedAfterRepeats - 1);
        EXPECT_EQ (fx->getParameter (PedalWah::kPedal), 0.7f);
    }
}

TEST (AutoWah, RateLawSweepLimitsAndTheGlidesOfANewPedal)
{
    auto fx = make ("AutoWah01");
    auto& wah = dynamic_cast<FxAutoWah&> (*fx);
    EXPECT_EQ (wah.getLfoRate(), 10.0f);
    EXPECT_EQ (wah.getTopHz(), 6500.0f);
    EXPECT_NEAR (wah.getLfoRateTarget(), 9.92 * defaultTaper (0.4) + 0.08, 1e-6);
    EXPECT_NEAR (wah.getLfoRateTarget(), 2.2127904, 1e-6);
    EXPECT_FLOAT_EQ (wah.getBottomHz(), 320.0f);
    EXPECT_FLOAT_EQ (wah.getTopTargetHz(), 1088.0f);
    EXPECT_FLOAT_EQ (wah.getWetShare(), 0.4f); // the held second slot (0) is not applied

    testsupport::processMono (*fx, std::vector<float> (48000), 128);
    EXPECT_NEAR (wah.getLfoRate(), 2.2127904, 1e-4);
    // The top closes 0.05 % of its distance per sample: after a second only e^-24 of it would be
    // left, but a float glide stalls once a step falls below half an ulp (0.12 Hz from 1088).
    EXPECT_NEAR (wah.getTopHz(), 1088.0, 0.13);

    fx->setParameter (FxAutoWah::kTop, 0.6f);
    fx->setParameter (FxAutoWah::kBottom, 1.0f);
    testsupport::processMono (*fx, std::vector<float> (16), 128);
    EXPECT_FLOAT_EQ (wah.getBottomHz(), 500.0f);
    EXPECT_FLOAT_EQ (wah.getTopTargetHz(), 1160.0f);
}

TEST (AutoWah, MixOneIsTwiceTheBandPassAndARepeatedWriteChangesNothing)
{
    // Every output is (1 - w) x + w * 2v for the same band-pass v, so the half mix lies exactly
    // between the input and the full mix.
    const auto x = testsupport::pluckedNote (196.0, kRate, 24000, 0.5);
    auto full = make ("AutoWah01");
    auto half = make ("AutoWah01");
    full->setParameter (FxAutoWah::kMix, 1.0f);
    half->setParameter (FxAutoWah::kMix, 0.5f);
    const auto f = testsupport::processMono (*full, x, 128);
    const auto h = testsupport::processMono (*half, x, 128);
    double error = 0.0;
    for (size_t i = 1000; i < x.size(); ++i)
        error = std::max (error, std::fabs (double (h[i]) - (0.5 * double (x[i]) + 0.5 * double (f[i]))));
    EXPECT_LT (error, 1e-6);
    // A band-pass passes no DC: full mix of a constant settles below -45 dB (what is left is the
    // sweep's own modulation of the filter state).
    auto dc = make ("AutoWah01");
    dc->setParameter (FxAutoWah::kMix, 1.0f);
    const auto d = testsupport::processMono (*dc, testsupport::constant (48000, 0.5f), 128);
    EXPECT_LT (testsupport::peak (std::vector<float> (d.end() - 4800, d.end())), 0.5 * 0.005);
    EXPECT_GT (testsupport::rms (f), 0.01);

    // The two mix slots share one wet share; rewriting the first slot's held value is ignored.
    auto& wah = dynamic_cast<FxAutoWah&> (*full);
    full->setParameter (FxAutoWah::kMix, 0.7f);
    full->setParameter (FxAutoWah::kMixAlternate, 0.2f);
    testsupport::processMono (*full, std::vector<float> (16), 128);
    EXPECT_FLOAT_EQ (wah.getWetShare(), 0.2f);
    full->setParameter (FxAutoWah::kMix, 0.7f);
    testsupport::processMono (*full, std::vector<float> (16), 128);
    EXPECT_FLOAT_EQ (wah.getWetShare(), 0.2f);
    full->setParameter (FxAutoWah::kMix, 0.6f);
    testsupport::processMono (*full, std::vector<float> (16), 128);
    EXPECT_FLOAT_EQ (wah.getWetShare(), 0.6f);
}
