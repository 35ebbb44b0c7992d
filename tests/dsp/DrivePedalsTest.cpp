// The drive pedals through the registry, as the engine creates them: their published figures,
// knobs measured as the change of the fundamental between two settings against the filters'
// analytic responses, the dry path of the mix, full-scale input at full drive, every engine rate
// and rate changes, block splits, allocation-free processing and the fuzz pedals' setter traces.

#include "AliasProbe.h"
#include "AllocationCounter.h"
#include "BiQuadResponse.h"
#include "BlockSplit.h"
#include "FxHarness.h"
#include "SettledFx.h"
#include "TestSignals.h"
#include "TraceSinkCapture.h"

#include "framework/FxRegistry.h"
#include "framework/KnobTaper.h"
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
constexpr double kTwoPi = 6.283185307179586;

const char* const kDriveIds[] = { "OverdriveQuib",    "Spitfire",          "Voodoo1",          "VoodooAxe",
                                  "Axis",             "VisionOctavia",     "VoodooBlues",      "Octavia",
                                  "DistortionTS9",    "SpitfireX",         "LIVE.TS9",         "ProCoRat",
                                  "DistortionVelst",  "LIVE.Page1Classic", "LIVE.VoodooBlues", "LIVE.Voodoo1",
                                  "LIVE.Spitfire",    "GuitarMuff",        "LIVE.HarmonixBigMuff", "BassBigMuff",
                                  "LIVE.DsOne",       "LIVE.KlonCentaur",  "LIVE.ShredMaster", "LIVE.BKTubeDriver",
                                  "MetalZoneMT2" };

constexpr float kEngineRates[] = { 22050.0f, 32000.0f, 44100.0f, 48000.0f, 88200.0f, 96000.0f };

using Settings = testsupport::FxSettings;

/** The amplitude of a sine's own frequency at the pedal's output, once knobs, tapers and filters
    have settled (0.5 s), over 0.4 s. f is a multiple of 2.5 Hz, so the window holds whole periods
    and the harmonics fall between. */
double fundamentalThrough (const std::string& id, float rate, const Settings& settings, double f, double amplitude = 0.5)
{
    auto fx = testsupport::makeSettledFx (id, rate, settings);
    const int settle = int (rate / 2);
    const auto out = testsupport::processMono (*fx, testsupport::sine (f, rate, settle + int (rate * 0.4f), amplitude), 256);
    return testsupport::amplitudeAt (out, f, rate, size_t (settle));
}

/** One-pole low-pass y = (1 − p)·x + p·y[−1], p = exp(−2π·fc/fs), at f. */
std::complex<double> onePoleLowpass (double fc, double f, double rate)
{
    const double p = std::exp (-kTwoPi * fc / rate);
    const std::complex<double> zInverse = std::polar (1.0, -kTwoPi * f / rate);
    return (1.0 - p) / (1.0 - p * zInverse);
}

/** The three-band tone at one voicing: low below f1, mid between, high above f2. */
struct Voicing
{
    double low, mid, high, f1, f2;
};

double toneDb (const Voicing& v, double f, double rate)
{
    const auto low = onePoleLowpass (v.f1, f, rate);
    const auto lowAndMid = onePoleLowpass (v.f2, f, rate);
    return testsupport::toDb (std::abs (v.low * low + v.mid * (lowAndMid - low) + v.high * (1.0 - lowAndMid)));
}

// The tone knob's ends as the voicings give them.
constexpr Voicing kStandardDark { 0.23403224, 0.26203224, 0.26203224, 60.0, 2990.0 };
constexpr Voicing kStandardBright { 0.24753717, 0.0, 1.0, 830.0, 1530.0 };
constexpr Voicing kFuzzDark { 0.6863945, 0.4763945, 0.014, 510.0, 1240.0 };
constexpr Voicing kFuzzBright { 0.14054161, 0.00054162, 1.0, 620.0, 2460.0 };

/** settings plus the mix at 1 for the pedals that mix in the dry signal (parameter 2), so that
    only the processed path is measured. */
Settings wetOnly (const std::string& id, Settings settings)
{
    for (const char* mixing : { "OverdriveQuib", "Spitfire", "Voodoo1", "VoodooAxe", "Axis", "VisionOctavia",
                                "VoodooBlues", "Octavia", "DistortionTS9", "SpitfireX", "BassBigMuff" })
        if (id == mixing)
            settings.push_back ({ 2, 1.0f });
    return settings;
}

using TracedLines = testsupport::TraceSinkCapture;
} // namespace

TEST (DrivePedals, NewInstancesShowTheirDefaults)
{
    struct Case
    {
        const char* id;
        std::vector<const wchar_t*> texts;
    };
    const Case cases[] = {
        { "OverdriveQuib", { L"6.0", L"5.0", L"6.0" } },
        { "Octavia", { L"6.0", L"5.0", L"5.0", L"10.0" } },
        { "LIVE.TS9", { L"6.0", L"5.0", L"6.0" } },
        { "ProCoRat", { L"6.0", L"5.0", L"5.0" } },
        { "DistortionVelst", { L"5.0", L"5.0", L"6.0" } },
        { "LIVE.Voodoo1", { L"6.0", L"0.0", L"5.0" } },
        { "LIVE.Spitfire", { L"6.0", L"5.0" } },
        { "GuitarMuff", { L"5.0", L"5.0", L"6.0" } },
        { "BassBigMuff", { L"6.0", L"5.0", L"5.0" } },
        { "LIVE.KlonCentaur", { L"6.0", L"6.0", L"6.0" } },
        { "LIVE.ShredMaster", { L"6.0", L"5.0", L"5.0", L"5.0", L"6.0" } },
        { "LIVE.BKTubeDriver", { L"6.0", L"5.0", L"5.0", L"6.0" } },
        { "MetalZoneMT2", { L"6.0", L"3.0dB", L"-7.5dB", L"761Hz", L"3.0dB", L"6.0" } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE (c.id);
        std::unique_ptr<IFxCommon> fx (FxRegistry::createFx (c.id));
        ASSERT_NE (fx, nullptr);
        ASSERT_EQ (fx->getNumParameters(), int32_t (c.texts.size()));
        for (int32_t i = 0; i < fx->getNumParameters(); ++i)
        {
            EXPECT_EQ (fx->getParameterText (i), c.texts[size_t (i)]) << "parameter " << i;
            EXPECT_EQ (fx->getParameterName (i), std::to_wstring (i));
        }
    }

    // The middle frequency's ends.
    std::unique_ptr<IFxCommon> metal (FxRegistry::createFx ("MetalZoneMT2"));
    metal->setParameter (3, 0.0f);
    EXPECT_EQ (metal->getParameterText (3), L"200Hz");
    metal->setParameter (3, 1.0f);
    EXPECT_EQ (metal->getParameterText (3), L"4994Hz");
}

TEST (DrivePedals, LevelKnobsScaleTheOutputByTheirTaper)
{
    // The level stage is the last one, so the output at one level over the output at another is
    // the ratio of the taper's gains: the default taper, 0.99881 at 1 and 0.2962 at 0.5; the TS9
    // reads it at 1.2 times the knob (1.4866 at 1, 0.5338 at its default of 0.6).
    struct Case
    {
        const char* id;
        int32_t level;
        float a, b;
        double ratio;
    };
    const Case cases[] = {
        { "LIVE.TS9", 2, 1.0f, 0.6f, 1.4866 / 0.5338 },     { "Voodoo1", 3, 1.0f, 0.5f, 0.99881 / 0.2962 },
        { "ProCoRat", 2, 1.0f, 0.5f, 0.99881 / 0.2962 },     { "DistortionVelst", 0, 1.0f, 0.5f, 0.99881 / 0.2962 },
        { "LIVE.Spitfire", 1, 1.0f, 0.5f, 0.99881 / 0.2962 }, { "GuitarMuff", 0, 1.0f, 0.5f, 0.99881 / 0.2962 },
        { "LIVE.KlonCentaur", 2, 1.0f, 0.5f, 0.99881 / 0.2962 }, { "LIVE.ShredMaster", 4, 1.0f, 0.5f, 0.99881 / 0.2962 },
        { "MetalZoneMT2", 0, 1.0f, 0.5f, 0.99881 / 0.2962 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE (c.id);
        const double a = fundamentalThrough (c.id, 48000.0f, { { c.level, c.a } }, 1002.5);
        const double b = fundamentalThrough (c.id, 48000.0f, { { c.level, c.b } }, 1002.5);
        EXPECT_NEAR (a / b, c.ratio, 0.001 * c.ratio);
        EXPECT_EQ (fundamentalThrough (c.id, 48000.0f, { { c.level, 0.0f } }, 1002.5), 0.0) << "level 0 is silent";
    }
}

TEST (DrivePedals, EqKnobsMoveTheFundamentalAsTheirFiltersDesign)
{
    // Every equaliser sits after the clipper, so between two knob settings the fundamental changes
    // by the filters' responses alone: cookbook peaks and shelves, a one-pole low-pass, or the
    // three-band tone at its two ends.
    struct Case
    {
        const char* label;
        const char* id;
        int32_t index;
        float a, b;
        double f;
        double (*expectedDb) (double f, double rate);
    };
    const Case cases[] = {
        { "metal middle 1 vs 0.5: +15 dB at 761 Hz", "MetalZoneMT2", 2, 1.0f, 0.5f, 760.85,
          [] (double, double) { return 15.0; } },
        { "metal middle 0 vs 0.5: -15 dB at 761 Hz", "MetalZoneMT2", 2, 0.0f, 0.5f, 760.85,
          [] (double, double) { return -15.0; } },
        { "metal low 1 vs 0", "MetalZoneMT2", 1, 1.0f, 0.0f, 82.5,
          [] (double f, double r) { return testsupport::cookbookMagnitudeDb (CookbookDesign::peak, 15, 82, 1, f, r)
                                           - testsupport::cookbookMagnitudeDb (CookbookDesign::peak, -15, 82, 1, f, r); } },
        { "klon treble 1 vs 0.5 (+8 dB shelf)", "LIVE.KlonCentaur", 1, 1.0f, 0.5f, 6002.5,
          [] (double f, double r) { return testsupport::cookbookMagnitudeDb (CookbookDesign::highShelf, 8, 1000, 1, f, r); } },
        { "klon treble 0 vs 0.5 (-8 dB shelf)", "LIVE.KlonCentaur", 1, 0.0f, 0.5f, 6002.5,
          [] (double f, double r) { return testsupport::cookbookMagnitudeDb (CookbookDesign::highShelf, -8, 1000, 1, f, r); } },
        { "shred bass 1 vs 0.5", "LIVE.ShredMaster", 1, 1.0f, 0.5f, 120.0,
          [] (double, double) { return 9.0; } },
        { "shred contour 1 vs 0", "LIVE.ShredMaster", 2, 1.0f, 0.0f, 1000.0, [] (double, double) { return -9.0; } },
        { "shred treble 0 vs 0.5", "LIVE.ShredMaster", 3, 0.0f, 0.5f, 3500.0, [] (double, double) { return -9.0; } },
        { "tube driver treble 1 vs 0", "LIVE.BKTubeDriver", 1, 1.0f, 0.0f, 9002.5,
          [] (double f, double r) { return testsupport::cookbookMagnitudeDb (CookbookDesign::highShelf, 10, 3500, 1, f, r)
                                           - testsupport::cookbookMagnitudeDb (CookbookDesign::highShelf, -10, 3500, 1, f, r); } },
        { "tube driver bass 0 vs 0.5", "LIVE.BKTubeDriver", 2, 0.0f, 0.5f, 60.0,
          [] (double f, double r) { return testsupport::cookbookMagnitudeDb (CookbookDesign::lowShelf, -10, 150, 1, f, r); } },
        { "blues tone 0 vs 1 (-9 vs +3 dB shelf)", "LIVE.VoodooBlues", 1, 0.0f, 1.0f, 200.0,
          [] (double f, double r) { return testsupport::cookbookMagnitudeDb (CookbookDesign::lowShelf, -9, 800, 0.175, f, r)
                                           - testsupport::cookbookMagnitudeDb (CookbookDesign::lowShelf, 3, 800, 0.175, f, r); } },
        { "voodoo tone 0.5 vs 1 (-3 vs +6 dB shelf)", "LIVE.Voodoo1", 1, 0.5f, 1.0f, 6002.5,
          [] (double f, double r) { return testsupport::cookbookMagnitudeDb (CookbookDesign::highShelf, -3, 1500, 0.175, f, r)
                                           - testsupport::cookbookMagnitudeDb (CookbookDesign::highShelf, 6, 1500, 0.175, f, r); } },
        { "rat filter 0 vs 1 (500 vs 5000 Hz)", "ProCoRat", 1, 0.0f, 1.0f, 2002.5,
          [] (double f, double r) { return testsupport::toDb (std::abs (onePoleLowpass (500, f, r)) / std::abs (onePoleLowpass (5000, f, r))); } },
        { "overdrive tone 1 vs 0 at 5 kHz", "OverdriveQuib", 1, 1.0f, 0.0f, 5002.5,
          [] (double f, double r) { return toneDb (kStandardBright, f, r) - toneDb (kStandardDark, f, r); } },
        { "fuzz tone 0 vs 1 at 300 Hz", "GuitarMuff", 1, 0.0f, 1.0f, 302.5,
          [] (double f, double r) { return toneDb (kFuzzDark, f, r) - toneDb (kFuzzBright, f, r); } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE (c.label);
        const float rate = 48000.0f;
        const double a = fundamentalThrough (c.id, rate, wetOnly (c.id, { { c.index, c.a } }), c.f);
        const double b = fundamentalThrough (c.id, rate, wetOnly (c.id, { { c.index, c.b } }), c.f);
        EXPECT_NEAR (testsupport::toDb (a / b), c.expectedDb (c.f, rate), 0.1);
    }
}

TEST (DrivePedals, ToneSweepFollowsItsVoicingAtEveryRate)
{
    // The splitter's table is made for the rate the pedal runs at: a missing table would leave the
    // tone flat, one of another rate would move the crossovers. (Switching rates is checked below.)
    struct Case
    {
        const char* id;
        int32_t tone;
        const Voicing& dark;
        const Voicing& bright;
    };
    const Case cases[] = {
        { "OverdriveQuib", 1, kStandardDark, kStandardBright },    { "Spitfire", 1, kStandardDark, kStandardBright },
        { "LIVE.TS9", 1, kStandardDark, kStandardBright },         { "DistortionVelst", 1, kStandardDark, kStandardBright },
        { "LIVE.Page1Classic", 1, kStandardDark, kStandardBright }, { "LIVE.DsOne", 1, kStandardDark, kStandardBright },
        { "GuitarMuff", 1, kFuzzDark, kFuzzBright },               { "LIVE.HarmonixBigMuff", 1, kFuzzDark, kFuzzBright },
        { "BassBigMuff", 1, kFuzzDark, kFuzzBright },
    };
    const double f = 2502.5;
    for (const Case& c : cases)
    {
        for (float rate : kEngineRates)
        {
            SCOPED_TRACE (testing::Message() << c.id << " at " << rate);
            const double expected = toneDb (c.bright, f, rate) - toneDb (c.dark, f, rate);
            const double bright = fundamentalThrough (c.id, rate, wetOnly (c.id, { { c.tone, 1.0f } }), f);
            const double dark = fundamentalThrough (c.id, rate, wetOnly (c.id, { { c.tone, 0.0f } }), f);
            EXPECT_NEAR (testsupport::toDb (bright / dark), expected, 0.15);
        }
    }
}

TEST (DrivePedals, ARateChangeLeavesThePedalAsOneBuiltAtThatRate)
{
    // Every design follows the rate: the filters, the tone table, the knob equalisers (the tone
    // shelf of "LIVE.Voodoo1" included).
    const Settings settings { { 0, 0.8f }, { 1, 0.3f }, { 2, 0.7f } };
    const auto input = testsupport::noise (9000, 11, 0.4f);
    for (const char* id : kDriveIds)
    {
        for (float rate : { 22050.0f, 48000.0f, 96000.0f })
        {
            SCOPED_TRACE (testing::Message() << id << " at " << rate);
            testsupport::expectRateSwitchLikeBuilt (id, rate, settings, input);
        }
    }
}

TEST (DrivePedals, FullDriveKeepsItsAliasesFarBelowTheTone)
{
    // A bin-centred 1 kHz sine at full drive, 48 kHz: what folds back lands between the harmonics.
    // The curve pedals clip in the curve's anti-derivative kind behind the anti-image filter; the
    // highest input gain (three times) meets the curve's limit, so it folds more; the inverting fuzz
    // squares the signal off in its own second-order anti-derivative kind.
    struct Case
    {
        const char* id;
        int32_t drive;
        double maxAliasDb;
    };
    const Case cases[] = {
        { "OverdriveQuib", 0, -64.0 },    { "Axis", 0, -64.0 },     { "LIVE.TS9", 0, -64.0 },
        { "ProCoRat", 0, -62.0 },         { "GuitarMuff", 2, -64.0 }, { "LIVE.DsOne", 2, -64.0 },
        { "LIVE.KlonCentaur", 0, -64.0 }, { "MetalZoneMT2", 5, -62.0 }, { "LIVE.ShredMaster", 0, -42.0 },
        { "LIVE.HarmonixBigMuff", 2, -80.0 },
    };
    const float rate = 48000.0f;
    const int frame = 8192, cycles = 171;
    const auto in = testsupport::binCentredSine (cycles, frame, 8, 0.5);
    for (const Case& c : cases)
    {
        SCOPED_TRACE (c.id);
        auto fx = testsupport::makeSettledFx (c.id, rate, wetOnly (c.id, { { c.drive, 1.0f } }));
        const auto out = testsupport::processMono (*fx, in, 128);
        const auto split = testsupport::splitHarmonics (out, size_t (frame * 7), frame, cycles, rate, 20000.0);
        EXPECT_LT (testsupport::aliasLevelDb (split), c.maxAliasDb);
        EXPECT_GT (split.harmonics, 0.01 * split.fundamental) << "it does distort";
    }
}

TEST (DrivePedals, MixZeroPassesTheInputUnchanged)
{
    // Also with one buffer as input and output: the mix reads each dry sample before writing it.
    const auto input = testsupport::noise (6000, 5, 0.5f);
    for (const char* id : { "OverdriveQuib", "BassBigMuff" })
    {
        for (bool inPlace : { false, true })
        {
            SCOPED_TRACE (testing::Message() << id << (inPlace ? ", in place" : ""));
            auto fx = testsupport::makeSettledFx (id, 44100.0f, { { 2, 0.0f } });
            EXPECT_EQ (testsupport::processChannels (*fx, { input }, 128, inPlace)[0], input);
        }
    }

    // The four-knob pedals' level acts after the mix: at mix 0 the dry signal comes out at the
    // level's gain, 0.99881 at 1 (once the gain's glide from construction has settled, to within
    // the glide's float resolution).
    auto fx = testsupport::makeSettledFx ("Axis", 44100.0f, { { 2, 0.0f } });
    testsupport::processMono (*fx, std::vector<float> (44100), 512);
    const auto out = testsupport::processMono (*fx, input, 128);
    for (size_t i = 0; i < input.size(); ++i)
        ASSERT_NEAR (out[i], 0.99881f * input[i], 2e-5 * std::fabs (input[i])) << i;
}

TEST (DrivePedals, FullScaleAtFullDriveStaysFiniteAndBounded)
{
    // Every knob at 1: the most gain the curves see (up to three times the input), far past the
    // rational curve's pole if nothing held it (where it would jump to huge or non-finite values).
    for (const char* id : kDriveIds)
    {
        for (float rate : { 22050.0f, 48000.0f, 96000.0f })
        {
            SCOPED_TRACE (testing::Message() << id << " at " << rate);
            auto fx = testsupport::makeSettledFx (id, rate, testsupport::everyKnobAt (id, 1.0f));
            const auto out = testsupport::processMono (*fx, testsupport::sine (82.5, rate, int (rate), 1.0), 256);
            ASSERT_TRUE (testsupport::allFinite (out));
            // The curve never passes 2.70; the most an equaliser adds is 15 dB (×5.6).
            EXPECT_LT (testsupport::peak (out), 2.70 * 5.7);
            EXPECT_GT (testsupport::rms (out), 0.01);
        }
    }
}

TEST (DrivePedals, EveryPedalWorksAtEveryEngineRate)
{
    for (const char* id : kDriveIds)
    {
        for (float rate : kEngineRates)
        {
            SCOPED_TRACE (testing::Message() << id << " at " << rate);
            auto fx = testsupport::makeSettledFx (id, rate);
            ASSERT_NE (fx, nullptr);
            const auto out = testsupport::processMono (*fx, testsupport::pluckedNote (110.0, rate, int (rate / 2)), 256);
            ASSERT_TRUE (testsupport::allFinite (out));
            EXPECT_GT (testsupport::rms (out), 1e-3);
        }
    }
}

TEST (DrivePedals, BlockSplitsGiveTheSameSamples)
{
    const auto input = testsupport::noise (20000, 3, 0.5f);
    for (const char* id : kDriveIds)
    {
        SCOPED_TRACE (id);
        const auto run = testsupport::renderWholeAndInOddBlocks ([&] { return testsupport::makeSettledFx (id, 48000.0f); },
                                                                 input, testsupport::OddBlockAux::input);
        EXPECT_EQ (run.split.out, run.whole);
    }
}

TEST (DrivePedals, ProcessingNeverAllocatesAtAnyBlockLength)
{
    std::vector<float> in (8192, 0.25f), out (8192);
    for (const char* id : kDriveIds)
    {
        SCOPED_TRACE (id);
        auto fx = testsupport::makeSettledFx (id, 96000.0f);
        float* inPtr = in.data();
        float* outPtr = out.data();
        testsupport::AllocationCounter allocations;
        for (int n : { 1, 8192, 3, 256, 257, 4097, 1024 })
        {
            ProcessBlock block { 1, n, &inPtr, &outPtr, &inPtr };
            fx->process (block);
        }
        EXPECT_EQ (allocations.count(), 0);
    }
}

TEST (DrivePedals, FuzzSettersTraceFromTheCallingThread)
{
    for (const char* id : { "GuitarMuff", "LIVE.HarmonixBigMuff" })
    {
        SCOPED_TRACE (id);
        TracedLines traces;
        std::unique_ptr<IFxCommon> fx (FxRegistry::createFx (id));
        EXPECT_EQ (traces.take(), (std::vector<std::string> { "fxBigMuff::setParameter, idx:2, value:0.600000\n",
                                                              "fxBigMuff::setParameter, idx:1, value:0.500000\n",
                                                              "fxBigMuff::setParameter, idx:0, value:0.500000\n" }));
        fx->setParameter (1, 0.25f);
        fx->setParameter (1, 0.25f);
        fx->setParameter (7, 0.5f);
        EXPECT_EQ (traces.take(), (std::vector<std::string> { "fxBigMuff::setParameter, idx:1, value:0.250000\n",
                                                              "fxBigMuff::setParameter, idx:1, value:0.250000\n",
                                                              "fxBigMuff::setParameter, idx:7, value:0.500000\n" }));
        fx->setSampleRate (48000.0f);
        fx->updateSampleRate();
        EXPECT_EQ (traces.take().size(), 3u) << "a rate change traces the three stored values";

        fx->powerOn (true);
        testsupport::processMono (*fx, testsupport::noise (4096, 2), 256);
        EXPECT_TRUE (traces.take().empty()) << "the audio thread writes no line";
    }
}
