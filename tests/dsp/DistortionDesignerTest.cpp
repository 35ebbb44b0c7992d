/*
 * Checks a family of distortion, EQ and compressor stages by running known signals through them
 * and comparing the result with closed-form gains, curves or reference renders. Stages come from
 * the registry by string id, get raw knob values by parameter index, and are powered on and
 * settled before audio passes. The helpers chain: createWith builds on create, gainDbAt on render.
 * Calling render powers the stage on again, so tests that need state to carry over between signals
 * or knob changes call processMono directly for the later passes. The sample rate is scoped state
 * that has to be in place before a stage is created.
 */
#include "AliasProbe.h"
#include "AllocationCounter.h"
#include "FxHarness.h"
#include "SampleRateScope.h"
#include "TestSignals.h"

#include "effects/distortion/fxPSA1.h"
#include "effects/distortion/fxSansamp.h"
#include "effects/distortion/fxZuntDistEQ.h"
#include "effects/distortion/fxZuntDistFilter.h"
#include "effects/distortion/DistClipper.h"
#include "effects/distortion/fxZuntDistGEQ.h"
#include "effects/distortion/fxZuntDistPostDist.h"
#include "effects/distortion/fxZuntDistPower.h"
#include "effects/distortion/fxZuntDistPreDist.h"
#include "framework/FxRegistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace DSPLib;
using testsupport::SampleRateScope;

namespace
{
// Ownership passes to the caller here. The helpers dereference the result at once, so the id has
// to be one the registry knows.
std::unique_ptr<IFxCommon> create (const char* id) { return std::unique_ptr<IFxCommon> (FxRegistry::createFx (id)); }

struct Setting
{
    int32_t index;
    float value;
};

// Writes the settings in list order before power-on, so the stage settles on its final values. If
// an index appears twice, the later entry is written last.
std::unique_ptr<IFxCommon> createWith (const char* id, std::initializer_list<Setting> settings)
{
    auto fx = create (id);
    for (const Setting& s : settings)
        fx->setParameter (s.index, s.value);
    return fx;
}

/** One parameter of a stage written on its own, and the text it then shows. */
struct TextCase
{
    const char* id;
    int32_t index;
    float value;
    const wchar_t* text;
};

// Each case gets a fresh stage with just one knob moved, so a text cannot depend on an earlier
// case. No power-on is needed, because the texts are read without processing audio.
void expectTexts (std::initializer_list<TextCase> cases)
{
    for (const TextCase& c : cases)
    {
        auto fx = createWith (c.id, { { c.index, c.value } });
        EXPECT_EQ (fx->getParameterText (c.index), c.text) << c.id << " " << c.index << " " << c.value;
    }
}

// Powers the stage on with every call. To measure how a running stage reacts to a change, call
// this once and then processMono.
std::vector<float> render (IFxCommon& fx, const std::vector<float>& input, int blockSize = 128)
{
    testsupport::powerOnAndSettle (fx, 1);
    return testsupport::processMono (fx, input, blockSize);
}

/** The gain in dB at one frequency: a sine over one second, measured over its second half. */
double gainDbAt (IFxCommon& fx, double hz, double rate = 44100.0)
{
    // One second of samples, so measuring from length / 2 skips the first half second, where
    // filters and smoothed parameters are still moving. Dividing by the sine's 0.1 amplitude makes
    // 0 dB mean unity gain.
    const int length = int (rate);
    const auto out = render (fx, testsupport::sine (hz, rate, length, 0.1));
    return testsupport::toDb (testsupport::amplitudeAt (out, hz, rate, size_t (length / 2)) / 0.1);
}

// Loops over the length of a, so b must be at least as long. std::fmax returns the other operand
// when one is NaN, so a NaN sample does not raise the result; finiteness needs its own check, as
// the GEQ guard test makes with allFinite.
double maxDifference (const std::vector<float>& a, const std::vector<float>& b)
{
    double d = 0.0;
    for (size_t i = 0; i < a.size(); ++i)
        d = std::fmax (d, std::fabs (double (a[i]) - double (b[i])));
    return d;
}

const char* const kEqStageIds[] { "ZD.Filter", "ZD.EQ", "ZD.GEQ" };
// The block-split and allocation test walks this list, so a new stage is covered there only once
// its id is added.
const char* const kAllIds[] { "ZD.Filter", "ZD.EQ", "ZD.GEQ", "ZD.Power", "ZD.PreDist", "ZD.PostDist", "Sansamp", "LIVE.PSA1" };

class DistortionDesigner : public ::testing::Test
{
protected:
    // Built with the fixture, so 44.1 kHz is set before a test body creates a stage. The alias
    // tests open a second scope at 48 kHz inside this one.
    SampleRateScope rate { 44100.0f };
    const std::vector<float> noise = testsupport::noise (8192, 41, 0.5f);
};
} // namespace

TEST_F (DistortionDesigner, EqStagesPassTheirInputUnchangedAtTheDefaults)
{
    for (const char* id : kEqStageIds)
    {
        SCOPED_TRACE (id);
        auto fx = create (id);
        EXPECT_LT (maxDifference (render (*fx, noise), noise), 1e-5);
    }
}

// The dry path must carry the level but nothing from the bands. At level knob 1 the expected
// factor is 10^(18/20), about 7.94, for the first two stages and 10^(6/20), about 2.0, for the
// GEQ.
TEST_F (DistortionDesigner, EqStagesAtMixZeroGiveTheInputTimesTheLevel)
{
    struct Case
    {
        const char* id;
        int32_t mix, level;
        double levelDb; // at level knob 1
    };
    const Case cases[] { { "ZD.Filter", fxZuntDistFilter::kMix, fxZuntDistFilter::kLevel, 18.0 },
                         { "ZD.EQ", fxZuntDistEQ::kMix, fxZuntDistEQ::kLevel, 18.0 },
                         { "ZD.GEQ", fxZuntDistGEQ::kMix, fxZuntDistGEQ::kLevel, 6.0 } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE (c.id);
        // A band far off its default, so a wet leak would show.
        auto fx = createWith (c.id, { { c.mix, 0.0f }, { c.level, 1.0f }, { 1, 1.0f }, { 2, 1.0f } });
        const auto out = render (*fx, noise);
        const double gain = std::pow (10.0, c.levelDb / 20.0);
        // Comparing every 97th sample still covers the whole buffer with 85 checks, and ASSERT
        // ends the test at the first miss instead of reporting each one.
        for (size_t i = 0; i < noise.size(); i += 97)
            ASSERT_NEAR (out[i], noise[i] * gain, 1e-5) << i;
    }
}

TEST_F (DistortionDesigner, BandKnobsReachTheirGainAtTheirFrequency)
{
    struct Case
    {
        const char* id;
        std::vector<Setting> settings;
        double hz, expectedDb;
    };
    // The first two stages take knobs from 0 to 1 with 0.5 as 0 dB. ZD.Filter spans ±12 dB, so
    // 0.75 gives (0.75 − 0.5) · 24 = 6 dB; ZD.EQ spans ±18 dB, so 0 gives −18 dB. The GEQ takes
    // its band values directly in dB and Hz, and its band also has to be switched on with exactly
    // 1.
    const Case cases[] {
        { "ZD.Filter", { { fxZuntDistFilter::kBand2Gain, 1.0f } }, 500.0, 12.0 },
        { "ZD.Filter", { { fxZuntDistFilter::kBand3Frequency, 1.0f }, { fxZuntDistFilter::kBand3Gain, 0.0f } }, 2000.0, -12.0 },
        { "ZD.Filter", { { fxZuntDistFilter::kBand1Frequency, 0.0f }, { fxZuntDistFilter::kBand1Gain, 0.75f } }, 50.0, 6.0 },
        { "ZD.EQ", { { 4, 1.0f } }, 1000.0, 18.0 },
        { "ZD.EQ", { { 2, 0.0f } }, 250.0, -18.0 },
        { "ZD.EQ", { { 7, 1.0f } }, 8000.0, 9.0 }, // a shelf has half its gain at its corner
        { "ZD.EQ", { { 0, 0.0f } }, 50.0, -9.0 },
        { "ZD.GEQ", { { fxZuntDistGEQ::gainIndex (3), 9.0f }, { fxZuntDistGEQ::frequencyIndex (3), 700.0f }, { fxZuntDistGEQ::switchIndex (3), 1.0f } }, 700.0, 9.0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE (std::string (c.id) + " " + std::to_string (c.hz));
        // createWith takes an initializer_list, which cannot be made from the vector held in a
        // case, so the settings are written in a loop here.
        auto fx = create (c.id);
        for (const Setting& s : c.settings)
            fx->setParameter (s.index, s.value);
        EXPECT_NEAR (gainDbAt (*fx, c.hz), c.expectedDb, 0.15);
    }
}

// ZD.Filter and ZD.EQ gains show a sign and three significant digits: knob 0.7 is (0.7 − 0.5) · 24
// = 4.8, shown as "+4.80dB", and 0.8 on the ±18 dB stage is "+10.8dB". The GEQ level keeps one
// decimal and has no plus sign.
TEST_F (DistortionDesigner, GainTextsFollowTheDesignersRule)
{
    expectTexts ({
        { "ZD.Filter", fxZuntDistFilter::kBand1Gain, 0.5f, L"+0.00dB" },
        { "ZD.Filter", fxZuntDistFilter::kBand1Gain, 1.0f, L"+12.0dB" },
        { "ZD.Filter", fxZuntDistFilter::kBand4Gain, 0.7f, L"+4.80dB" },
        { "ZD.EQ", 0, 0.0f, L"-18.0dB" },
        { "ZD.EQ", 3, 0.3f, L"-7.20dB" },
        { "ZD.EQ", fxZuntDistEQ::kLevel, 0.8f, L"+10.8dB" },
        { "ZD.Filter", fxZuntDistFilter::kBand1Frequency, 0.5f, L"125Hz" },
        { "ZD.Filter", fxZuntDistFilter::kBand4Frequency, 1.0f, L"6000Hz" },
        { "ZD.Filter", fxZuntDistFilter::kMix, 0.25f, L"25%" },
        { "ZD.GEQ", fxZuntDistGEQ::kLevel, 1.0f, L"6.0dB" }, // the gain applied
        { "ZD.GEQ", fxZuntDistGEQ::kLevel, 0.0f, L"-6.0dB" },
        { "ZD.GEQ", fxZuntDistGEQ::kMix, 0.5f, L"50.0%" },
    });
}

// The switch is an exact comparison, not a threshold, so 0.999 and even 2.0 leave the band off at
// 0 dB. The band's frequency is left at its default, so the reading at 200 Hz also relies on that
// default.
TEST_F (DistortionDesigner, GeqBandRunsOnlyAtExactlyOne)
{
    for (float onValue : { 0.999f, 1.0f, 1.001f, 2.0f })
    {
        SCOPED_TRACE (onValue);
        auto fx = createWith ("ZD.GEQ", { { fxZuntDistGEQ::gainIndex (2), 12.0f }, { fxZuntDistGEQ::switchIndex (2), onValue } });
        EXPECT_NEAR (gainDbAt (*fx, 200.0), onValue == 1.0f ? 12.0 : 0.0, 0.15);
    }
}

TEST_F (DistortionDesigner, GeqGuardsQAndFrequencyButKeepsTheStoredValues)
{
    // Renders the same noise through a fresh GEQ and checks that both parameters read back exactly
    // as written, even when the sound uses a limited value. A frequency of 90000 reads back as
    // 90000 while it sounds like 0.49 · 44100 = 21609 Hz.
    auto measure = [&] (float q, float hz) {
        auto fx = createWith ("ZD.GEQ", { { fxZuntDistGEQ::gainIndex (4), 12.0f },
                                          { fxZuntDistGEQ::frequencyIndex (4), hz },
                                          { fxZuntDistGEQ::qIndex (4), q },
                                          { fxZuntDistGEQ::switchIndex (4), 1.0f } });
        const auto out = render (*fx, noise);
        EXPECT_TRUE (testsupport::allFinite (out));
        EXPECT_EQ (fx->getParameter (fxZuntDistGEQ::qIndex (4)), q);
        EXPECT_EQ (fx->getParameter (fxZuntDistGEQ::frequencyIndex (4)), hz);
        return out;
    };
    // Q 0 and below sound as Q 0.1; a frequency past 0.49 fs as 0.49 fs; below 10 Hz as 10 Hz.
    EXPECT_LT (maxDifference (measure (0.0f, 1000.0f), measure (0.1f, 1000.0f)), 1e-6);
    EXPECT_LT (maxDifference (measure (-5.0f, 1000.0f), measure (0.1f, 1000.0f)), 1e-6);
    // The control for the equalities around it: two Q values inside the allowed range must differ
    // audibly. Without it, a band that ignored Q would pass the others.
    EXPECT_GT (maxDifference (measure (0.2f, 1000.0f), measure (0.1f, 1000.0f)), 1e-3);
    EXPECT_LT (maxDifference (measure (1.0f, 90000.0f), measure (1.0f, 0.49f * 44100.0f)), 1e-6);
    EXPECT_LT (maxDifference (measure (1.0f, 0.0f), measure (1.0f, 10.0f)), 1e-6);
}

TEST_F (DistortionDesigner, PowerCompressesAboveItsThresholdByTheRatio)
{
    // Fast attack, slow release: a steady DC level is held by the envelope within 0.001 dB.
    struct Case
    {
        float ratioKnob;
        double ratio;
    };
    for (const Case c : { Case { 0.3f, 2.0 }, Case { 0.6f, 4.0 }, Case { 0.9f, 8.0 }, Case { 0.1f, 1.0 } })
    {
        SCOPED_TRACE (c.ratio);
        std::vector<double> outDb;
        for (double inDb : { -9.0, -3.0 })
        {
            // 18 V, sag 0.5: threshold −7.5 dB, make-up 0 dB.
            auto fx = createWith ("ZD.Power", { { fxZuntDistPower::kAttack, 1.0f }, { fxZuntDistPower::kRelease, 0.0f }, { fxZuntDistPower::kRatio, c.ratioKnob } });
            const auto out = render (*fx, testsupport::constant (8192, float (std::pow (10.0, inDb / 20.0))));
            outDb.push_back (testsupport::toDb (out.back()));
            // Starts at a value the meter is not expected to give, so a read that left it
            // untouched would fail. The meter follows the threshold, not the gain reduction: at
            // 1:1 it must still show 1 for the −3 dB input.
            float meter = -1.0f;
            ASSERT_TRUE (fx->readData (fxZuntDistPower::kMeter, &meter, 4));
            EXPECT_EQ (meter, inDb > -7.5 ? 1.0f : 0.0f) << inDb;
        }
        EXPECT_NEAR (outDb[0], -9.0, 0.01); // below the threshold: untouched
        EXPECT_NEAR (outDb[1], -7.5 + 4.5 / c.ratio, 0.01);
    }
}

TEST_F (DistortionDesigner, PowerLowVoltageLowersTheThresholdAndMakesUp)
{
    // 6 V with sag 1: threshold −45 dB and +15 dB make-up; ratio 2.
    auto fx = createWith ("ZD.Power", { { fxZuntDistPower::kVoltage, 0.0f }, { fxZuntDistPower::kSag, 1.0f }, { fxZuntDistPower::kAttack, 1.0f }, { fxZuntDistPower::kRelease, 0.0f } });
    EXPECT_EQ (fx->getParameterText (fxZuntDistPower::kVoltage), L"6V");
    testsupport::powerOnAndSettle (*fx, 1);
    // Both levels run through one powered-on stage, so the envelope carries over. They go from
    // quiet to loud because attack is fast and release slow; in the other order the second reading
    // would still hold the louder level. Expected outputs are −50 + 15 = −35 dB and −45 + 10 / 2 +
    // 15 = −25 dB.
    for (double inDb : { -50.0, -35.0 })
    {
        const auto out = testsupport::processMono (*fx, testsupport::constant (16384, float (std::pow (10.0, inDb / 20.0))), 128);
        const double expected = inDb < -45.0 ? inDb + 15.0 : -45.0 + (inDb + 45.0) / 2.0 + 15.0;
        EXPECT_NEAR (testsupport::toDb (out.back()), expected, 0.01) << inDb;
    }
}

TEST_F (DistortionDesigner, PowerAtOneToOneKeepsTheLastMakeUp)
{
    // The voltage changes while the ratio is 1:1: the 18 V make-up (0 dB) stays until the ratio rises.
    auto fx = createWith ("ZD.Power", { { fxZuntDistPower::kRatio, 0.1f }, { fxZuntDistPower::kVoltage, 0.0f }, { fxZuntDistPower::kAttack, 1.0f }, { fxZuntDistPower::kRelease, 0.0f } });
    const auto quiet = testsupport::constant (8192, 0.001f); // −60 dB, below every threshold
    EXPECT_NEAR (testsupport::toDb (render (*fx, quiet).back()), -60.0, 0.01);
    fx->setParameter (fxZuntDistPower::kRatio, 0.3f);
    // Uses processMono because another power-on would hide whether the ratio change alone brings
    // in the pending make-up. The signal is below the threshold, so only the make-up shows: −60 +
    // 15 = −45 dB.
    EXPECT_NEAR (testsupport::toDb (testsupport::processMono (*fx, quiet, 128).back()), -45.0, 0.01);
}

// The meter is one 4-byte float. A read succeeds only with the right id, a non-null destination
// and enough room; an unknown id reports size 0.
TEST_F (DistortionDesigner, PowerMeterReadRefusesWrongIdsAndShortDestinations)
{
    auto fx = create ("ZD.Power");
    float meter = 0.0f;
    EXPECT_EQ (fx->readDataSize (fxZuntDistPower::kMeter), 4);
    EXPECT_EQ (fx->readDataSize (1), 0);
    EXPECT_TRUE (fx->readData (fxZuntDistPower::kMeter, &meter, 4));
    EXPECT_FALSE (fx->readData (1, &meter, 4));
    EXPECT_FALSE (fx->readData (fxZuntDistPower::kMeter, nullptr, 4));
    EXPECT_FALSE (fx->readData (fxZuntDistPower::kMeter, &meter, 3));
}

TEST_F (DistortionDesigner, PowerTextsNameTheSteps)
{
    struct Case
    {
        int32_t index;
        float value;
        const wchar_t* text;
    };
    const Case cases[] { { fxZuntDistPower::kVoltage, 0.0015f, L"9V" }, { fxZuntDistPower::kVoltage, 0.0025f, L"12V" },
                         { fxZuntDistPower::kVoltage, 0.003f, L"18V" }, { fxZuntDistPower::kVoltage, 0.004f, L"??V" },
                         { fxZuntDistPower::kAttack, 0.29f, L"SLOW" },  { fxZuntDistPower::kRelease, 0.8f, L"FAST" },
                         { fxZuntDistPower::kRatio, 0.5f, L"4:1" },     { fxZuntDistPower::kRatio, 0.8f, L"8:1" } };
    for (const Case& c : cases)
    {
        auto fx = createWith ("ZD.Power", { { c.index, c.value } });
        EXPECT_EQ (fx->getParameterText (c.index), c.text) << c.index << " " << c.value;
    }
}

TEST_F (DistortionDesigner, ResultsDoNotDependOnBlockSplitsAndNothingAllocates)
{
    const auto loud = testsupport::noise (8192, 7, 0.9f);
    for (const char* id : kAllIds)
    {
        SCOPED_TRACE (id);
        // Sets every knob to 0.8 except the GEQ's band parameters, which use their own units. A
        // switch at 0.8 would leave its band off, so the bands get 6 dB and a switch value of
        // exactly 1 to make their filters run.
        auto configure = [&] (IFxCommon& fx) {
            for (int32_t i = 0; i < fx.getNumParameters(); ++i)
                if (std::string (id) != "ZD.GEQ" || i < 2)
                    fx.setParameter (i, 0.8f);
            if (std::string (id) == "ZD.GEQ")
                for (int32_t band = 0; band < fxZuntDistGEQ::kNumBands; ++band)
                {
                    fx.setParameter (fxZuntDistGEQ::gainIndex (band), 6.0f);
                    fx.setParameter (fxZuntDistGEQ::switchIndex (band), 1.0f);
                }
        };
        auto whole = create (id);
        configure (*whole);
        const auto reference = render (*whole, loud, 512);
        auto split = create (id);
        configure (*split);
        testsupport::powerOnAndSettle (*split, 1);
        std::vector<float> out;
        size_t start = 0;
        // Uneven sizes put block edges at irregular places. One round adds up to 1185 samples;
        // after six rounds and the sizes 1, 7, 64 and 813, 197 of the 8192 samples remain, so the
        // last block is cut from 300 to 197.
        int sizes[] { 1, 7, 64, 813, 300 };
        testsupport::AllocationCounter allocations;
        for (int k = 0; start < loud.size(); ++k)
        {
            const size_t n = std::min (size_t (sizes[k % 5]), loud.size() - start);
            std::vector<float> part (loud.begin() + long (start), loud.begin() + long (start + n));
            // Read after the part vector is built and compared before out grows, so the test's own
            // allocations stay outside the window and only process is counted.
            const long before = allocations.count();
            float* p = part.data();
            ProcessBlock block { 1, int32_t (n), &p, &p, &p }; // in place
            split->process (block);
            EXPECT_EQ (allocations.count(), before);
            out.insert (out.end(), part.begin(), part.end());
            start += n;
        }
        EXPECT_LT (maxDifference (out, reference), 1e-6);
    }
}

namespace
{
/** A clipping stage and where its curve type and level sit. */
struct ClippingStage
{
    const char* id;
    // These indices differ between the two stages, so the shared tests go through this table
    // instead of naming either class.
    int32_t curveType, level;
};
const ClippingStage kClippingStages[] { { "ZD.PreDist", fxZuntDistPreDist::kCurveType, fxZuntDistPreDist::kLevel },
                                        { "ZD.PostDist", fxZuntDistPostDist::kCurveType, fxZuntDistPostDist::kLevel } };
/** The value that selects each curve type. */
constexpr float kTypeValues[DistClipper::kNumTypes] { 0.004f, 0.003f, 0.002f, 0.001f, 0.0f };
} // namespace

// The match is exact to the last float bit: the next float after 0.004 already falls to type 4.
// Type 4 is the fallback, so 0.0 selects it like any other unlisted value.
TEST (DistClipperTypes, ExactChoiceValuesSelectTypesZeroToThreeAndAnythingElseFour)
{
    struct Case
    {
        float value;
        int32_t type;
    };
    const Case cases[] { { 0.004f, 0 }, { 0.003f, 1 }, { 0.002f, 2 }, { 0.001f, 3 }, { 0.0f, 4 }, { 0.005f, 4 },
                         { 1.0f, 4 },   { 0.0041f, 4 }, { 0.0039f, 4 }, { std::nextafter (0.004f, 1.0f), 4 } };
    for (const Case& c : cases)
        EXPECT_EQ (DistClipper::typeOf (c.value), c.type) << c.value;
}

TEST_F (DistortionDesigner, EveryCurveTurnsSilenceIntoSilenceAndStaysBoundedAtFullScale)
{
    const auto fullScale = testsupport::sine (110.0, 44100.0, 22050, 1.0);
    for (const ClippingStage& stage : kClippingStages)
        for (int32_t type = 0; type < DistClipper::kNumTypes; ++type)
        {
            SCOPED_TRACE (std::string (stage.id) + " type " + std::to_string (type));
            auto fx = createWith (stage.id, { { stage.curveType, kTypeValues[type] }, { stage.level, 1.0f } });
            // Long enough for the operating point to glide to its place.
            const auto quiet = render (*fx, std::vector<float> (44100));
            EXPECT_LT (testsupport::peak (std::vector<float> (quiet.end() - 4410, quiet.end())), 1e-6);
            // Continues on the settled stage without a new power-on, so the full-scale sine meets
            // the operating point reached during the second of silence.
            const auto loud = testsupport::processMono (*fx, fullScale, 128);
            ASSERT_TRUE (testsupport::allFinite (loud));
            EXPECT_LT (testsupport::peak (loud), 30.0);
            EXPECT_GT (testsupport::rms (loud), 1e-3) << "it sounds";
        }
}

// For the two-way choices, 0.5 itself still belongs to the lower side: character 0.5 is "Modern"
// and 0.51 "Vintage", and a switch at 0.5 is "OFF".
TEST_F (DistortionDesigner, ClippingStageCornerTexts)
{
    expectTexts ({
        { "ZD.PreDist", fxZuntDistPreDist::kInputHighpass, 1.0f, L"1250Hz" },
        { "ZD.PreDist", fxZuntDistPreDist::kInputHighpass, 0.999f, L"1246Hz" },
        { "ZD.PreDist", fxZuntDistPreDist::kInputHighpass, 0.0f, L"20Hz" },
        { "ZD.PreDist", fxZuntDistPreDist::kInputLowpass, 0.5f, L"1250Hz" },
        { "ZD.PreDist", fxZuntDistPreDist::kInputLowpass, 0.4999f, L"1249Hz" },
        { "ZD.PreDist", fxZuntDistPreDist::kOutputLowpass, 1.0f, L"8000Hz" },
        { "ZD.PreDist", fxZuntDistPreDist::kCharacter, 0.5f, L"Modern" },
        { "ZD.PreDist", fxZuntDistPreDist::kCharacter, 0.51f, L"Vintage" },
        { "ZD.PreDist", fxZuntDistPreDist::kInputHighpassOn, 0.5f, L"OFF" },
        { "ZD.PostDist", fxZuntDistPostDist::kMix, 0.25f, L"25%" },
        { "ZD.PostDist", fxZuntDistPostDist::kToneCharacter, 0.6f, L"Resonate" },
        { "ZD.PostDist", fxZuntDistPostDist::kInputLowpass, 0.0f, L"500Hz" },
    });
}

TEST_F (DistortionDesigner, PreDistInputHighpassSitsAtItsCorner)
{
    // Type 3 at the lowest level is nearly linear for a small tone, so the ratio to the same stage
    // with the high-pass off is the high-pass's own response: the leaky one-pole
    // H(z) = c·(1 − 1/z)/(1 − c/z), c = exp(−2π·1250/fs).
    auto level = [&] (float on, double hz) {
        auto fx = createWith ("ZD.PreDist", { { fxZuntDistPreDist::kInputHighpassOn, on }, { fxZuntDistPreDist::kInputHighpass, 1.0f },
                                              { fxZuntDistPreDist::kCurveType, 0.001f }, { fxZuntDistPreDist::kLevel, 0.0f },
                                              { fxZuntDistPreDist::kCharacter, 0.0f }, { fxZuntDistPreDist::kGain, 0.0f },
                                              { fxZuntDistPreDist::kOutputLowpassOn, 0.0f } });
        const auto out = render (*fx, testsupport::sine (hz, 44100.0, 44100, 0.001));
        return testsupport::amplitudeAt (out, hz, 44100.0, 22050);
    };
    for (double hz : { 1250.0, 4000.0 })
    {
        const double c = std::exp (-2.0 * testsupport::kPi * 1250.0 / 44100.0);
        const double w = 2.0 * testsupport::kPi * hz / 44100.0;
        // The magnitude of H: |1 − 1/z| on the unit circle is 2·sin(w/2), and the root is |1 −
        // c/z|. With c about 0.837 this gives about −3.8 dB at 1250 Hz, not the usual −3 dB,
        // because c also scales the numerator; at 4000 Hz it is about −1.2 dB.
        const double expectedDb = testsupport::toDb (c * 2.0 * std::sin (w / 2.0) / std::sqrt (1.0 - 2.0 * c * std::cos (w) + c * c));
        EXPECT_NEAR (testsupport::toDb (level (1.0f, hz) / level (0.0f, hz)), expectedDb, 0.3) << hz;
    }
}

TEST_F (DistortionDesigner, PostDistTiltToneOneCutsBelowAndLiftsAboveOneKilohertz)
{
    // The tone stage follows the clipper, so the ratio of two tone settings at a frequency is the
    // tone stage's own response there.
    auto amplitude = [&] (float tone, double hz) {
        auto fx = createWith ("ZD.PostDist", { { fxZuntDistPostDist::kTone, tone } });
        const auto out = render (*fx, testsupport::sine (hz, 44100.0, 44100, 0.5));
        return testsupport::amplitudeAt (out, hz, 44100.0, 22050);
    };
    EXPECT_NEAR (testsupport::toDb (amplitude (1.0f, 40.0) / amplitude (0.5f, 40.0)), -9.0, 0.3);
    EXPECT_NEAR (testsupport::toDb (amplitude (1.0f, 15000.0) / amplitude (0.5f, 15000.0)), 9.0, 0.3);
    EXPECT_NEAR (testsupport::toDb (amplitude (1.0f, 1000.0) / amplitude (0.5f, 1000.0)), 0.0, 0.3);
}

TEST_F (DistortionDesigner, PostDistMixZeroGivesTheUntrimmedInputTimesTheOutputLevel)
{
    // kLevel is at its maximum so that any clipped signal leaking through at mix 0 would show.
    // Only the output level may act: knob 0.75 is +6 dB, a factor of about 2.0.
    auto fx = createWith ("ZD.PostDist", { { fxZuntDistPostDist::kMix, 0.0f }, { fxZuntDistPostDist::kOutputLevel, 0.75f }, { fxZuntDistPostDist::kLevel, 1.0f } });
    const auto out = render (*fx, noise);
    const double gain = std::pow (10.0, 6.0 / 20.0);
    for (size_t i = 0; i < noise.size(); i += 97)
        ASSERT_NEAR (out[i], noise[i] * gain, 1e-5) << i;
}

TEST_F (DistortionDesigner, ClippersKeepAliasesFarBelowTheHarmonicsAtFullDrive)
{
    // A bin-centred 1 kHz sine at 48 kHz at the highest level, every curve type: what folds back
    // lands between the harmonics. The second stage at +24 dB drives the odd rational and the
    // narrow-window curve into a near square wave, whose corners fold most.
    const double maxAliasDb[2][DistClipper::kNumTypes] { { -80.0, -60.0, -80.0, -68.0, -60.0 },
                                                         { -67.0, -44.0, -47.0, -48.0, -54.0 } };
    SampleRateScope highRate { 48000.0f };
    // 171 cycles in 8192 samples at 48 kHz is about 1002 Hz. As 171 is odd and 8192 a power of
    // two, folded harmonics miss the harmonic bins: harmonic 28 at bin 4788 folds to 8192 − 4788 =
    // 3404, beside harmonic 20 at bin 3420.
    const int frame = 8192, cycles = 171;
    const auto in = testsupport::binCentredSine (cycles, frame, 8, 0.5);
    for (size_t s = 0; s < 2; ++s)
        for (int32_t type = 0; type < DistClipper::kNumTypes; ++type)
        {
            const ClippingStage& stage = kClippingStages[s];
            SCOPED_TRACE (std::string (stage.id) + " type " + std::to_string (type));
            auto fx = createWith (stage.id, { { stage.curveType, kTypeValues[type] }, { stage.level, 1.0f } });
            const auto out = render (*fx, in);
            // Measures the last of the eight frames; the seven before it give the stage more than
            // a second to settle.
            const auto split = testsupport::splitHarmonics (out, size_t (frame * 7), frame, cycles, 48000.0, 20000.0);
            EXPECT_LT (testsupport::aliasLevelDb (split), maxAliasDb[s][type]);
            EXPECT_GT (split.harmonics, 0.001 * split.fundamental) << "it does distort";
        }
}

TEST_F (DistortionDesigner, PreampPedalsWithoutTheirEffectGiveTheScaledInput)
{
    // Sansamp at blend 0: the input through its 60 Hz leaky one-pole high-pass,
    // y = c·(x − x₋₁ + y₋₁) with c = exp(−2π·60/fs), times the level 2 × 0.6. PSA1 at mix 0: the
    // input times its level (knob 0.75: +6 dB).
    auto sansamp = createWith ("Sansamp", { { fxSansamp::kBlend, 0.0f }, { fxSansamp::kDrive, 1.0f } });
    testsupport::powerOnAndSettle (*sansamp, 1);
    const auto out = testsupport::processMono (*sansamp, noise, 128);
    const double c = std::exp (-2.0 * testsupport::kPi * 60.0 / 44100.0);
    // The reference filter starts from zero state, like a stage fresh from power-on. It is
    // recursive, so every sample has to be computed, and each one is checked too. The first output
    // must be 1.2 · 0.9915 · x, since c is about 0.9915.
    double x1 = 0.0, y1 = 0.0;
    for (size_t i = 0; i < noise.size(); ++i)
    {
        const double y = c * (double (noise[i]) - x1 + y1);
        x1 = noise[i];
        y1 = y;
        ASSERT_NEAR (out[i], 1.2 * y, 1e-4) << i;
    }

    auto psa1 = createWith ("LIVE.PSA1", { { fxPSA1::kMix, 0.0f }, { fxPSA1::kLevel, 0.75f }, { fxPSA1::kDrive, 1.0f } });
    const auto dry = render (*psa1, noise);
    for (size_t i = 0; i < noise.size(); i += 97)
        ASSERT_NEAR (dry[i], noise[i] * std::pow (10.0, 6.0 / 20.0), 1e-5) << i;
}

TEST_F (DistortionDesigner, PreampPedalsStaySilentOnSilenceAndKeepAliasesLowAtFullDrive)
{
    SampleRateScope highRate { 48000.0f };
    struct Case
    {
        const char* id;
        int32_t drive;
        double maxAliasDb;
    };
    const Case cases[] { { "Sansamp", fxSansamp::kDrive, -72.0 }, { "LIVE.PSA1", fxPSA1::kDrive, -84.0 } };
    const int frame = 8192, cycles = 171;
    const auto in = testsupport::binCentredSine (cycles, frame, 8, 0.5);
    for (const Case& c : cases)
    {
        SCOPED_TRACE (c.id);
        auto fx = createWith (c.id, { { c.drive, 1.0f } });
        // One second of silence, judged on its last 4800 samples, a tenth of a second, so start-up
        // movement does not count. The same stage then takes the sine without another power-on.
        const auto quiet = render (*fx, std::vector<float> (48000));
        EXPECT_LT (testsupport::peak (std::vector<float> (quiet.end() - 4800, quiet.end())), 1e-6);
        const auto out = testsupport::processMono (*fx, in, 128);
        const auto split = testsupport::splitHarmonics (out, size_t (frame * 7), frame, cycles, 48000.0, 20000.0);
        EXPECT_LT (testsupport::aliasLevelDb (split), c.maxAliasDb);
        EXPECT_GT (split.harmonics, 0.001 * split.fundamental) << "it does distort";
    }
}
