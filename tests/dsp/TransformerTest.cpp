#include "BiQuadResponse.h"
#include "FxHarness.h"
#include "SampleRateScope.h"
#include "TestSignals.h"

#include "effects/designer/zuntTransformer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace DSPLib;
using P = zuntTransformer::Parameter;

namespace
{
constexpr float kRate = 32000.0f;

class Transformer : public ::testing::Test
{
protected:
    void SetUp() override { fx = std::make_unique<zuntTransformer>(); }

    std::wstring text (int32_t index) { return fx->getParameterText (index); }

    /** Switches on, lets the gains glide in on silence, then processes x in blocks of 64. */
    std::vector<float> run (const std::vector<float>& x)
    {
        testsupport::powerOnAndSettle (*fx, 1);
        return testsupport::processMono (*fx, x, 64);
    }

    float meter()
    {
        float g = -1.0f;
        EXPECT_TRUE (fx->readData (zuntTransformer::kMeterDataId, &g, sizeof (float)));
        return g;
    }

    testsupport::SampleRateScope rate { kRate };
    std::unique_ptr<zuntTransformer> fx;
};

/** The knob laws as the block documents them (4.737 ms, 90.149 ms, ratio 2.782 at the defaults). */
double envelopeCoefficient (double seconds) { return testsupport::onePoleCoefficient (seconds, double (kRate)); }
double thresholdGain (double dB) { return std::pow (10.0, dB / 20.0); }
double makeUp (double t, double ratio)
{
    const double r = (ratio + 1.0) / 2.0;
    return (t * t - 2.0 * t - r + 1.0) / (r * t * t - 2.0 * r * t);
}
constexpr double kDefaultRatio = 2.78204;
constexpr double kDefaultAttack = 0.00473654;
constexpr double kDefaultRelease = 0.09014864;

/** Where a peak-following envelope settles for a steady |x| = a: the release pulls it down by
    rel, the attack up by att of the remaining distance, every sample. */
double steadyEnvelope (double a)
{
    const double att = envelopeCoefficient (kDefaultAttack), rel = envelopeCoefficient (kDefaultRelease);
    return a * att / (1.0 - (1.0 - rel) * (1.0 - att));
}
} // namespace

TEST_F (Transformer, TextsShowTheDerivedValues)
{
    struct Row
    {
        int32_t index;
        float value;
        const wchar_t* expected;
    };
    const Row rows[] = {
        { P::kRectifierType, 1.0f, L"Rectifier Type: Solid State" },
        { P::kRectifierType, 0.5f, L"Rectifier Type: Tube" },
        { P::kRectifierTube, 0.0f, L"Rectifier Tube: GZ 34" },
        { P::kRectifierTube, 0.0001f, L"Rectifier Tube: 5Y3GT" },
        { P::kInputGain, 0.5f, L"0.00dB" },
        { P::kInputGain, 1.0f, L"12.00dB" },
        { P::kOutputGain, 0.0f, L"-12.00dB" },
        { P::kRatio, 0.5f, L"2.782" },
        { P::kRatio, 0.0f, L"1.000" },
        { P::kAttack, 0.3f, L"4.737ms" },
        { P::kAttack, 0.0f, L"0.010ms" },
        { P::kAttack, 1.0f, L"131.540ms" },
        { P::kRelease, 0.7f, L"90.149ms" },
        { P::kRelease, 1.0f, L"350.369ms" },
        { P::kThreshold, 0.5f, L"-15.50dB" },
        { P::kThreshold, 0.0f, L"-6.00dB" },
        { P::kTransformerType, 0.0f, L"Transformer Type: American" },
        { P::kTransformerType, 0.001f, L"Transformer Type: British" },
        { P::kTransformerType, 0.5f, L"Transformer Type: Fat Style" },
        { P::kTransformerType, 0.002f, L"Transformer Type: Fat Style" },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE (testing::Message() << "index " << row.index << " at " << row.value);
        fx->setParameter (row.index, row.value);
        EXPECT_EQ (text (row.index), row.expected);
        EXPECT_EQ (fx->getParameter (row.index), row.value);
    }
    EXPECT_EQ (text (9), L"0.0"); // past the last index: the base's text
}

TEST_F (Transformer, RectifierChoiceMovesTheThreshold)
{
    // Threshold knob at 0.5: −15.5 dB, plus +3 dB for the GZ 34 and −3 dB for the 5Y3GT.
    struct Step
    {
        int32_t index;
        float value;
        const wchar_t* threshold;
    };
    const Step steps[] = {
        { P::kRectifierType, 0.0f, L"-12.50dB" },  // tube: the remembered GZ 34
        { P::kRectifierTube, 1.0f, L"-18.50dB" },  // 5Y3GT
        { P::kRectifierType, 1.0f, L"-15.50dB" },  // solid state
        { P::kRectifierTube, 0.0f, L"-15.50dB" },  // stored only while solid state...
        { P::kRectifierType, 0.0f, L"-12.50dB" },  // ...and applied with the tube rectifier
        { P::kRectifierType, 0.5f, L"-12.50dB" },  // exactly 0.5: nothing changes the offset
        { P::kRectifierTube, 1.0f, L"-12.50dB" },  // and the tube knob has no effect
        { P::kRectifierType, 0.2f, L"-18.50dB" },  // below 0.5 the stored 5Y3GT takes over
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE (testing::Message() << "index " << step.index << " := " << step.value);
        fx->setParameter (step.index, step.value);
        // The choice is history (at exactly 0.5 the previous one stays): the block settles it
        // when it takes the write, at its next block.
        testsupport::processMono (*fx, std::vector<float> (1), 1);
        EXPECT_EQ (text (P::kThreshold), step.threshold);
    }
}

TEST_F (Transformer, RectifierWritesBetweenTwoBlocksAreSettledInCallOrder)
{
    // Tube with the GZ 34, then type 0.5 (nothing changes), then the 5Y3GT (no effect at 0.5): the
    // GZ 34's +3 dB stays, whether the writes arrive between two blocks or one per block. Merged
    // per index they would read type 0.5 from solid state and lose the tube's offset.
    const std::pair<int32_t, float> writes[] = { { P::kRectifierType, 0.0f }, { P::kRectifierType, 0.5f },
                                                 { P::kRectifierTube, 1.0f } };
    for (bool oneBlockEach : { false, true })
    {
        SCOPED_TRACE (oneBlockEach ? "one block per write" : "all between two blocks");
        SetUp();
        for (const auto& [index, value] : writes)
        {
            fx->setParameter (index, value);
            if (oneBlockEach)
                testsupport::processMono (*fx, std::vector<float> (64), 64);
        }
        testsupport::processMono (*fx, std::vector<float> (64), 64);
        EXPECT_EQ (text (P::kThreshold), L"-12.50dB");
    }
}

TEST_F (Transformer, BelowTheThresholdTheTubeRectifierOnlyScales)
{
    // A steady input below the threshold: G stays 1 and the output is x · level · gains · make-up.
    struct Row
    {
        float tube;
        float inputKnob;
        float outputKnob;
        double level;
        double thresholdDb;
    };
    const Row rows[] = {
        { 0.0f, 0.5f, 0.5f, 1.0, -12.5 },
        { 1.0f, 0.5f, 0.5f, 0.707, -18.5 },
        { 0.0f, 1.0f, 0.25f, 1.0, -12.5 },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE (testing::Message() << "tube " << row.tube << ", input " << row.inputKnob);
        SetUp();
        fx->setParameter (P::kRectifierType, 0.0f);
        fx->setParameter (P::kRectifierTube, row.tube);
        fx->setParameter (P::kInputGain, row.inputKnob);
        fx->setParameter (P::kOutputGain, row.outputKnob);
        const auto out = run (testsupport::constant (6400, 0.01f));
        const double inputGain = std::pow (10.0, (row.inputKnob * 24.0 - 12.0) / 20.0);
        const double outputGain = std::pow (10.0, (row.outputKnob * 24.0 - 12.0) / 20.0);
        const double expected = 0.01 * row.level * inputGain * outputGain
                              * makeUp (thresholdGain (row.thresholdDb), kDefaultRatio);
        EXPECT_NEAR (out.back(), expected, std::fabs (expected) * 1e-4);
        EXPECT_EQ (meter(), 1.0f);
    }
}

TEST_F (Transformer, LoudInputIsReducedByTheRectifierLaw)
{
    const double s = 1.0 / kDefaultRatio - 1.0;
    struct Row
    {
        const char* label;
        float type;
        double amplitude;
        double (*law) (double e, double s);
    };
    // Threshold at the default knob: tube GZ 34 −12.5 dB; solid state −15.5 dB with a knee 0.7 wide.
    const Row rows[] = {
        { "tube power law", 0.0f, 0.5, [] (double e, double s) { return std::pow (e / thresholdGain (-12.5), s); } },
        { "solid state above the knee", 1.0f, 0.9,
          [] (double e, double s) { return (std::min (e, 1.0) - thresholdGain (-15.5)) * s + 1.0; } },
        { "solid state in the knee", 1.0f, 0.3,
          [] (double e, double s) {
              const double t = thresholdGain (-15.5), u = e + 0.35;
              return s / 1.4 * (u - t) * (u - t) + 1.0;
          } },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE (row.label);
        SetUp();
        fx->setParameter (P::kRectifierType, row.type);
        run (testsupport::constant (16000, float (row.amplitude)));
        const double expected = row.law (steadyEnvelope (row.amplitude), s);
        EXPECT_LT (expected, 0.95);
        EXPECT_NEAR (meter(), expected, 1e-3);
    }
}

TEST_F (Transformer, RectifierTypeAtOneHalfRunsTheSolidStateLaw)
{
    const auto x = testsupport::sine (200.0, kRate, 8000, 0.8);
    const auto solid = run (x);
    for (float type : { 0.5f, 0.4f })
    {
        SCOPED_TRACE (type);
        SetUp();
        fx->setParameter (P::kRectifierType, type);
        const auto out = run (x);
        if (type == 0.5f)
        {
            EXPECT_EQ (out, solid);
        }
        else
        {
            EXPECT_NE (out, solid); // below 0.5 the tube law runs
        }
    }
}

TEST_F (Transformer, VoicingFollowsTheTransformerType)
{
    // Ratio 1 leaves the block linear (G = 1, make-up 1): what is left is the peak and the shelf.
    using D = testsupport::CookbookDesign;
    struct Row
    {
        float type;
        double peakDb, peakHz, peakQ, shelfDb, shelfHz, shelfSlope;
    };
    const Row rows[] = {
        { 0.0f, -2.5, 450.0, 0.6, 2.5, 2500.0, 2.3 },
        { 0.001f, 1.5, 102.0, 1.0, 3.1, 3000.0, 2.0 },
        { 0.5f, 3.5, 92.0, 0.7, 4.0, 2500.0, 2.5 },
    };
    for (const Row& row : rows)
    {
        for (double f : { row.peakHz, 1000.0, 6000.0 })
        {
            SCOPED_TRACE (testing::Message() << "type " << row.type << " at " << f << " Hz");
            SetUp();
            fx->setParameter (P::kRatio, 0.0f);
            fx->setParameter (P::kTransformerType, row.type);
            const auto out = run (testsupport::sine (f, kRate, 16000, 0.05));
            const double measuredDb = testsupport::toDb (testsupport::amplitudeAt (out, f, kRate, 8000) / 0.05);
            const double expectedDb = testsupport::cookbookMagnitudeDb (D::peak, row.peakDb, row.peakHz, row.peakQ, f, kRate)
                                    + testsupport::cookbookMagnitudeDb (D::highShelf, row.shelfDb, row.shelfHz,
                                                                         row.shelfSlope / 4.0, f, kRate);
            EXPECT_NEAR (measuredDb, expectedDb, 0.05);
        }
    }
}

TEST_F (Transformer, VoicingIsRedesignedAtANewRate)
{
    fx->setParameter (P::kRatio, 0.0f);
    fx->setSampleRate (48000.0f);
    fx->updateSampleRate();
    const auto out = run (testsupport::sine (450.0, 48000.0, 24000, 0.05));
    const double expectedDb
        = testsupport::cookbookMagnitudeDb (testsupport::CookbookDesign::peak, -2.5, 450.0, 0.6, 450.0, 48000.0)
        + testsupport::cookbookMagnitudeDb (testsupport::CookbookDesign::highShelf, 2.5, 2500.0, 2.3 / 4.0, 450.0, 48000.0);
    EXPECT_NEAR (testsupport::toDb (testsupport::amplitudeAt (out, 450.0, 48000.0, 12000) / 0.05), expectedDb, 0.05);
}

TEST_F (Transformer, MeterIsOneFloatOfIdZero)
{
    EXPECT_EQ (fx->readDataSize (0), 4);
    EXPECT_EQ (fx->readDataSize (1), 0);
    float g[2] = { -1.0f, -1.0f };
    EXPECT_FALSE (fx->readData (0, g, 8));
    EXPECT_FALSE (fx->readData (0, g, 2));
    EXPECT_FALSE (fx->readData (1, g, 4));
    EXPECT_FALSE (fx->readData (0, nullptr, 4));
    EXPECT_EQ (g[0], -1.0f);
    EXPECT_TRUE (fx->readData (0, g, 4));
    EXPECT_EQ (g[0], 1.0f); // nothing processed yet
    EXPECT_EQ (g[1], -1.0f);
}

TEST_F (Transformer, OutputFadesInFromSilence)
{
    // Gains and make-up start at 0 and glide in: the first samples after switching on are quiet.
    fx->powerOn (true);
    const auto out = testsupport::processMono (*fx, testsupport::constant (4000, 0.01f), 64);
    EXPECT_LT (std::fabs (out[200]), std::fabs (out.back()) * 0.5);
    EXPECT_GT (std::fabs (out.back()), 0.0);
}
