// The fuzz kit's published figures, the fuzz pedals (with the asymmetric-clipper drives) and the
// overdrive pedals through the registry: texts of the switches, silence, the
// level laws, the dry path, full-scale input, aliasing, every rate, rate changes, block splits and
// allocation-free processing.

#include "AliasProbe.h"
#include "BiQuadResponse.h"
#include "BlockSplit.h"
#include "FxHarness.h"
#include "SettledFx.h"
#include "TestSignals.h"

#include "effects/drive/FuzzKit.h"
#include "effects/drive/OverdrivePedal.h"
#include "framework/FxRegistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace DSPLib;

namespace
{
const char* const kFuzzIds[] = { "Fuzz",         "LIVE.Fuzz",           "MaestroBassmaster", "LIVE.VoodooAxe",
                                 "LIVE.Axis",    "LIVE.Octavia",        "LIVE.OctaviaClassic",
                                 "LIVE.FuzzFactory" };
const char* const kOverdriveIds[] = { "LIVE.FulltoneOCD", "SABdriver", "Overdrive", "LIVE.OverdrivePro",
                                      "LIVE.BassOverdrive", "LIVE.Distortion" };

/** Every pedal of both families. */
std::vector<const char*> allPedalIds()
{
    std::vector<const char*> ids (std::begin (kFuzzIds), std::end (kFuzzIds));
    ids.insert (ids.end(), std::begin (kOverdriveIds), std::end (kOverdriveIds));
    return ids;
}

using Settings = testsupport::FxSettings;
} // namespace

TEST (FuzzKit, ShapesAndLawsHaveTheirPublishedFigures)
{
    struct Case
    {
        const char* what;
        float value, expected, tolerance;
    };
    auto curveAt = [] (float x) {
        auto curve = FuzzKit::makeFuzzCurve();
        float y = 0.0f;
        curve.processSymmetricRational (&x, &y, 1);
        return y;
    };
    const Case cases[] = {
        { "shape at silence", FuzzKit::asymmetricFuzzShape (0.0f), -0.82714f, 1e-5f },
        { "shape, small positive input", FuzzKit::asymmetricFuzzShape (0.05f), -1.5114557f, 1e-6f },
        { "shape, negative input", FuzzKit::asymmetricFuzzShape (-0.1f), 0.9614693f, 1e-6f },
        { "shape, huge positive input", FuzzKit::asymmetricFuzzShape (1e30f), -1.5114557f, 1e-6f },
        { "shape, huge negative input", FuzzKit::asymmetricFuzzShape (-1e30f), 0.9614693f, 1e-6f },
        { "level law at 0", FuzzKit::fuzzLevelTaper (0.0f), 0.0f, 0.0f },
        { "level law at 0.5", FuzzKit::fuzzLevelTaper (0.5f), 0.3f, 1e-5f },
        { "level law at 1", FuzzKit::fuzzLevelTaper (1.0f), 0.9990003f, 1e-7f },
        { "curve at 1", curveAt (1.0f), 0.473151f, 1e-5f },
        { "curve at -1", curveAt (-1.0f), -0.473151f, 1e-5f },
        { "curve's small-signal gain", curveAt (1e-7f) / 1e-7f, 493.39f, 0.1f },
    };
    for (const Case& c : cases)
        EXPECT_NEAR (c.value, c.expected, c.tolerance) << c.what;

    // The shaper has no pole: across its whole input range it stays within its limits.
    for (float x = -4.0f; x <= 4.0f; x += 1e-4f)
    {
        const float y = FuzzKit::asymmetricFuzzShape (x);
        ASSERT_TRUE (y >= -1.51145566f && y <= 0.961469293f) << x;
    }
}

TEST (FuzzPedals, SilenceComesOutSilentAtEveryRate)
{
    // The asymmetric shaper turns silence into −0.827; the output high-pass or DC blocker removes it.
    for (const char* id : allPedalIds())
    {
        for (float rate : { 8000.0f, 44100.0f, 96000.0f, 192000.0f })
        {
            SCOPED_TRACE (testing::Message() << id << " at " << rate);
            auto fx = testsupport::makeSettledFx (id, rate);
            testsupport::processMono (*fx, std::vector<float> (size_t (rate) * 2), 512);
            EXPECT_LT (testsupport::peak (testsupport::processMono (*fx, std::vector<float> (4800), 512)), 1e-6);
        }
    }
}

TEST (FuzzPedals, LevelsFollowTheFuzzLevelLaw)
{
    const auto input = testsupport::noise (9600, 4, 0.5f);
    // Level 0 mutes the fuzz.
    auto muted = testsupport::makeSettledFx ("Fuzz", 48000.0f, { { 0, 0.0f } });
    EXPECT_EQ (testsupport::peak (testsupport::processMono (*muted, input, 256)), 0.0);

    // Fuzz level 0 leaves the dry input alone, at the direct level's gain (0.3 at 0.5, 0.999 at 1).
    for (const auto& [directKnob, gain] : { std::pair { 0.5f, 0.3f }, std::pair { 1.0f, 0.9990003f } })
    {
        SCOPED_TRACE (directKnob);
        auto dry = testsupport::makeSettledFx ("MaestroBassmaster", 48000.0f, { { 0, 0.0f }, { 2, directKnob } });
        const auto out = testsupport::processMono (*dry, input, 256);
        for (size_t i = 0; i < input.size(); ++i)
            ASSERT_NEAR (out[i], gain * input[i], 1e-5f * std::fabs (input[i]) + 1e-9f) << i;
    }

    // The fuzz level scales the fuzzed signal by the law: 1 against 0.5 is 0.9990003 / 0.3.
    const auto tone = testsupport::sine (220.0, 48000.0, 48000, 0.5);
    auto half = testsupport::makeSettledFx ("Fuzz", 48000.0f, { { 0, 0.5f } });
    auto full = testsupport::makeSettledFx ("Fuzz", 48000.0f, { { 0, 1.0f } });
    EXPECT_NEAR (testsupport::rms (testsupport::processMono (*full, tone, 256)) /
                 testsupport::rms (testsupport::processMono (*half, tone, 256)), 0.9990003 / 0.3, 1e-4);
}

TEST (FuzzPedals, FullScaleWithEveryKnobUpStaysFiniteAndBounded)
{
    // Fuzz pedals: the curve's ±0.473 (the shaper's 1.51 peak), twice that through a high-pass's
    // step, a +8 dB shelf, plus the dry input. Overdrives: the pole-limited curve (2.70, three times
    // on the OCD curve, half on the distortion), 1.5 of output gain, up to 12 dB of equaliser per
    // band around it.
    struct Case
    {
        std::vector<const char*> ids;
        double bound;
    };
    const Case cases[] = { { { std::begin (kFuzzIds), std::end (kFuzzIds) }, 2.0 * 1.52 * 2.52 + 1.0 },
                           { { std::begin (kOverdriveIds), std::end (kOverdriveIds) }, 2.70 * 3.0 * 1.5 * 2.2 } };
    for (const Case& c : cases)
    for (const char* id : c.ids)
    {
        for (float rate : { 8000.0f, 22050.0f, 48000.0f, 192000.0f })
        {
            SCOPED_TRACE (testing::Message() << id << " at " << rate);
            auto fx = testsupport::makeSettledFx (id, rate, testsupport::everyKnobAt (id, 1.0f));
            const auto out = testsupport::processMono (*fx, testsupport::sine (82.5, rate, int (rate), 1.0), 256);
            ASSERT_TRUE (testsupport::allFinite (out));
            EXPECT_LT (testsupport::peak (out), c.bound);
            EXPECT_GT (testsupport::rms (out), 0.01);
        }
    }
}

TEST (FuzzPedals, AliasesStayFarBelowTheTone)
{
    // A bin-centred 1 kHz sine at 48 kHz; what folds back lands between the harmonics. Every pedal
    // shapes at twice the rate behind an anti-image filter and squares the signal off in its
    // shaper's anti-derivative form: the fuzz curve and the overdrives' pole-limited curve in the
    // first-order form, the asymmetric shaper in the second-order one (50 dB above this without it).
    // The pedals with the brighter output filters (a 3 kHz low-pass after a 500 Hz input high-pass) keep more
    // of what folds back.
    struct Case
    {
        const char* id;
        int32_t drive;
        double maxAliasDb;
    };
    const float rate = 48000.0f;
    const int frame = 8192, cycles = 171;
    const auto in = testsupport::binCentredSine (cycles, frame, 8, 0.5);
    const Case cases[] = { { "Fuzz", 1, -48.0 },           { "LIVE.Fuzz", 1, -80.0 },          { "MaestroBassmaster", 1, -52.0 },
                           { "LIVE.Axis", 0, -80.0 },      { "LIVE.Octavia", 0, -74.0 },       { "LIVE.FulltoneOCD", 2, -78.0 },
                           { "LIVE.VoodooAxe", 0, -79.0 }, { "LIVE.OctaviaClassic", 0, -75.0 }, { "SABdriver", 2, -66.0 },
                           { "Overdrive", 2, -50.0 },      { "LIVE.OverdrivePro", 0, -64.0 },  { "LIVE.Distortion", 5, -62.0 } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE (c.id);
        auto fx = testsupport::makeSettledFx (c.id, rate, { { c.drive, 1.0f } });
        const auto out = testsupport::processMono (*fx, in, 128);
        const auto split = testsupport::splitHarmonics (out, size_t (frame * 7), frame, cycles, rate, 20000.0);
        EXPECT_LT (testsupport::aliasLevelDb (split), c.maxAliasDb);
        EXPECT_GT (split.harmonics, 0.01 * split.fundamental) << "it does distort";
    }
}

TEST (FuzzPedals, ToneShelvesActOnTheClippedSignal)
{
    // The shelf sits after the clipper, so between its knob at 0 and at 1 (12 dB apart) the squared-off
    // signal's fundamental changes by the two shelves' ratio alone (shelf slope 0.175).
    struct Case
    {
        const char* id;
        int32_t knob;
        testsupport::CookbookDesign shelf;
        double lowestDb, cornerHz, f;
    };
    const double rate = 48000.0;
    const Case cases[] = { { "LIVE.VoodooAxe", 1, testsupport::CookbookDesign::lowShelf, -9.0, 800.0, 200.0 },
                           { "LIVE.OctaviaClassic", 1, testsupport::CookbookDesign::highShelf, -9.0, 1500.0, 5000.0 },
                           { "LIVE.FuzzFactory", 2, testsupport::CookbookDesign::highShelf, -12.0, 1500.0, 5000.0 } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE (c.id);
        const auto tone = testsupport::sine (c.f, rate, 48000, 0.5);
        auto dark = testsupport::makeSettledFx (c.id, float (rate), { { c.knob, 0.0f } });
        auto bright = testsupport::makeSettledFx (c.id, float (rate), { { c.knob, 1.0f } });
        const double change = testsupport::amplitudeAt (testsupport::processMono (*bright, tone, 256), c.f, rate, 24000) /
                              testsupport::amplitudeAt (testsupport::processMono (*dark, tone, 256), c.f, rate, 24000);
        const double expected = testsupport::cookbookMagnitudeDb (c.shelf, c.lowestDb + 12.0, c.cornerHz, 0.175, c.f, rate) -
                                testsupport::cookbookMagnitudeDb (c.shelf, c.lowestDb, c.cornerHz, 0.175, c.f, rate);
        EXPECT_NEAR (testsupport::toDb (change), expected, 0.05);
    }
}

TEST (FuzzPedals, ARateChangeLeavesThePedalAsOneBuiltAtThatRate)
{
    const auto input = testsupport::noise (6000, 9, 0.5f);
    for (const char* id : allPedalIds())
    {
        for (float rate : { 8000.0f, 22050.0f, 32000.0f, 48000.0f, 88200.0f, 96000.0f })
        {
            SCOPED_TRACE (testing::Message() << id << " at " << rate);
            testsupport::expectRateSwitchLikeBuilt (id, rate, { { 1, 0.3f } }, input);
        }
    }
}

TEST (FuzzPedals, BlockSplitsGiveTheSameSamplesWithoutAllocating)
{
    const auto input = testsupport::noise (20000, 3, 0.5f);
    for (const char* id : allPedalIds())
    {
        SCOPED_TRACE (id);
        // The octave fuzz's shifter returns what it has per call: its octave depends on the split.
        if (std::string (id) == "LIVE.FuzzFactory")
            continue;
        const auto run = testsupport::renderWholeAndInOddBlocks ([&] { return testsupport::makeSettledFx (id, 48000.0f); },
                                                                 input, testsupport::OddBlockAux::input);
        EXPECT_EQ (run.split.allocations, 0);
        EXPECT_EQ (run.split.out, run.whole);
    }
}

TEST (FuzzPedals, InPlaceEqualsOutOfPlace)
{
    // The dry path copies its input before the output is written.
    const auto input = testsupport::noise (6000, 6, 0.5f);
    for (const char* id : allPedalIds())
    {
        SCOPED_TRACE (id);
        auto a = testsupport::makeSettledFx (id, 44100.0f);
        auto b = testsupport::makeSettledFx (id, 44100.0f);
        EXPECT_EQ (testsupport::processChannels (*a, { input }, 128, true)[0], testsupport::processChannels (*b, { input }, 128)[0]);
    }
}

TEST (OverdrivePedals, ToneTablesFollowTheCrossoverRuleButForTheStored22050HzCoefficient)
{
    // The OCD crossovers in Hz, record by record (low/mid, mid/high).
    const double crossovers[5][2] = { { 35, 590 }, { 35, 560 }, { 60, 520 }, { 60, 520 }, { 140, 6600 } };
    for (float rate : { 22050.0f, 32000.0f, 44100.0f, 48000.0f, 88200.0f, 96000.0f })
    {
        SCOPED_TRACE (rate);
        const auto table = OverdrivePedal::toneTableFor (rate);
        for (size_t r = 0; r < 5; ++r)
        {
            SCOPED_TRACE (r);
            auto rule = [&] (double hz) { return 1.0 - std::exp (-2.0 * testsupport::kPi * hz / double (rate)); };
            EXPECT_NEAR (table[r].lowerSplitA, rule (crossovers[r][0]), 2e-6);
            if (rate == 22050.0f && r == 4)
                EXPECT_EQ (table[r].upperSplitA, 0.846832752f);
            else
                EXPECT_NEAR (table[r].upperSplitA, rule (crossovers[r][1]), 2e-6);
        }
    }
}

TEST (OverdrivePedals, SwitchTextsAndWhatTheyRun)
{
    struct Case
    {
        const char* id;
        int32_t index;
        float value;
        const wchar_t* text;
        float sameAs; ///< a value that must run the same samples
    };
    const Case cases[] = {
        { "LIVE.FulltoneOCD", 3, 0.5f, L"LP", 1.0f },  { "LIVE.FulltoneOCD", 3, 0.51f, L"HP", 1.0f },
        { "LIVE.FulltoneOCD", 3, 0.49f, L"LP", 0.0f }, { "SABdriver", 3, 0.5f, L"LP", 1.0f },
        { "LIVE.OverdrivePro", 4, 0.5f, L"OFF", 1.0f }, { "LIVE.OverdrivePro", 4, 0.49f, L"ON", 0.0f },
        { "LIVE.Distortion", 6, 0.5f, L"ON", 1.0f },    { "LIVE.Distortion", 6, 0.49f, L"OFF", 0.0f },
    };
    const auto input = testsupport::noise (6000, 8, 0.5f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.id << " " << c.value);
        auto fx = testsupport::makeSettledFx (c.id, 44100.0f, { { c.index, c.value } });
        EXPECT_EQ (fx->getParameterText (c.index), c.text);
        auto reference = testsupport::makeSettledFx (c.id, 44100.0f, { { c.index, c.sameAs } });
        auto other = testsupport::makeSettledFx (c.id, 44100.0f, { { c.index, c.sameAs > 0.5f ? 0.0f : 1.0f } });
        const auto out = testsupport::processMono (*fx, input, 256);
        EXPECT_EQ (out, testsupport::processMono (*reference, input, 256));
        EXPECT_NE (out, testsupport::processMono (*other, input, 256)) << "the switch does act";
    }

    // The distortion's swept mid: 200 Hz plus 1800 Hz of the quartic law.
    std::unique_ptr<IFxCommon> distortion (FxRegistry::createFx ("LIVE.Distortion"));
    EXPECT_EQ (distortion->getParameterText (2), L"733.2Hz");
    distortion->setParameter (2, 1.0f);
    EXPECT_EQ (distortion->getParameterText (2), L"1998Hz");
    distortion->setParameter (2, 0.0f);
    EXPECT_EQ (distortion->getParameterText (2), L"200.0Hz");
}

TEST (OverdrivePedals, BassOverdriveIsTheProfessionalOneSampleForSample)
{
    const Settings settings { { 0, 0.8f }, { 1, 0.3f }, { 2, 0.7f }, { 3, 0.9f }, { 4, 0.2f } };
    const auto input = testsupport::noise (20000, 12, 0.7f);
    auto pro = testsupport::makeSettledFx ("LIVE.OverdrivePro", 48000.0f, settings);
    auto bass = testsupport::makeSettledFx ("LIVE.BassOverdrive", 48000.0f, settings);
    const auto out = testsupport::processMono (*pro, input, 128);
    EXPECT_EQ (out, testsupport::processMono (*bass, input, 128));
    EXPECT_GT (testsupport::rms (out), 0.01);
}

TEST (OverdrivePedals, DistortionBoostHalvesTheLevelWhereTheCurveSaturates)
{
    // With the boost the curve sees four times its input instead of two: a sine of half the level
    // then reaches the curve exactly as the full one does without it, so the fundamental is the same.
    const double rate = 48000.0;
    auto plain = testsupport::makeSettledFx ("LIVE.Distortion", float (rate), { { 5, 1.0f } });
    auto boosted = testsupport::makeSettledFx ("LIVE.Distortion", float (rate), { { 5, 1.0f }, { 6, 1.0f } });
    const auto full = testsupport::processMono (*plain, testsupport::sine (1000.0, rate, 24000, 0.4), 256);
    const auto half = testsupport::processMono (*boosted, testsupport::sine (1000.0, rate, 24000, 0.2), 256);
    EXPECT_NEAR (testsupport::amplitudeAt (half, 1000.0, rate, 12000) / testsupport::amplitudeAt (full, 1000.0, rate, 12000),
                 1.0, 1e-4);
}
