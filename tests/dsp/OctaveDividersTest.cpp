// The flip-flop octave dividers: the sub-octaves a steady tone gives, a comparator that noise
// riding on the tone never toggles, silence that decays to nothing, a divider a rate change
// restarts, and the bass model's range switch (its words and the designs against the closed
// cookbook forms, the middle position keeping the previous design).

#include "BiQuadResponse.h"
#include "FxHarness.h"
#include "SettledFx.h"
#include "TestSignals.h"

#include "effects/filter/FxBassOctave.h"
#include "effects/filter/FxOctave.h"
#include "framework/FxRegistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace DSPLib;

namespace
{
constexpr double kRate = 48000.0;

std::unique_ptr<IFxCommon> make (const std::string& id)
{
    auto fx = testsupport::makeAtOwnRate (id, float (kRate));
    fx->powerOn (true);
    return fx;
}

/** Counts the flips of the first divider over x, processed a sample at a time. */
int countFlips (IFxCommon& fx, const std::vector<float>& x)
{
    const DividerCore& core = dynamic_cast<FxOctave&> (fx).getCore();
    int flips = 0;
    float last = core.getSquare();
    for (float sample : x)
    {
        testsupport::processMono (fx, { sample }, 1);
        flips += core.getSquare() != last ? 1 : 0;
        last = core.getSquare();
    }
    return flips;
}
} // namespace

TEST (OctaveDivider, A220HzToneGives110And55HzVoices)
{
    // Voices alone (dry at 0); what is left of 220 Hz comes through the fixed low band.
    struct Case
    {
        const char* label;
        float twoOctaves, octave;
        bool has110, has55;
    };
    const Case cases[] = {
        { "octave voice", 0.0f, 1.0f, true, false },
        { "two-octave voice", 1.0f, 0.0f, false, true },
        { "both", 1.0f, 1.0f, true, true },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE (c.label);
        auto fx = make ("Octave");
        fx->setParameter (FxOctave::kDryLevel, 0.0f);
        fx->setParameter (FxOctave::kTwoOctavesLevel, c.twoOctaves);
        fx->setParameter (FxOctave::kOctaveLevel, c.octave);
        const auto x = testsupport::sine (220.0, kRate, 96000, 0.5);
        const auto y = testsupport::processMono (*fx, x, 128);
        const double a110 = testsupport::amplitudeAt (y, 110.0, kRate, 48000);
        const double a55 = testsupport::amplitudeAt (y, 55.0, kRate, 48000);
        const double a220 = testsupport::amplitudeAt (y, 220.0, kRate, 48000);
        // Present: well above the 220 Hz the low band leaks; absent: nothing but rounding.
        for (const auto& [present, amplitude] : { std::pair { c.has110, a110 }, std::pair { c.has55, a55 } })
            if (present)
                EXPECT_GT (amplitude, 0.2);
            else
                EXPECT_LT (amplitude, 1e-3);
        EXPECT_LT (a220, 0.05);
    }
}

TEST (OctaveDivider, NoiseOnTheToneNeverTogglesTheComparatorAndSilenceDecaysToNothing)
{
    auto fx = make ("Octave");
    // 0.5 s of 220 Hz: the first divider flips once per cycle, noise or not.
    auto x = testsupport::sine (220.0, kRate, 24000, 0.5);
    const auto noise = testsupport::noise (24000, 5, 0.02f);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] += noise[i];
    const int flips = countFlips (*fx, x);
    EXPECT_NEAR (flips, 110, 1);

    // Silence: no more flips, and the voices die away with the envelope.
    const auto y = testsupport::processMono (*fx, std::vector<float> (size_t (kRate * 3)), 128);
    EXPECT_EQ (countFlips (*fx, std::vector<float> (4800)), 0);
    EXPECT_LT (testsupport::peak (std::vector<float> (y.end() - 4800, y.end())), 1e-6);
    EXPECT_GT (testsupport::peak (std::vector<float> (y.begin(), y.begin() + 480)), 1e-3);
}

TEST (OctaveDivider, TheFirstFlipGivesMinusOneAndARateChangeRestartsTheDivider)
{
    auto fx = make ("Octave");
    const DividerCore& core = dynamic_cast<FxOctave&> (*fx).getCore();
    EXPECT_EQ (core.getSquare(), 1.0f);
    testsupport::processMono (*fx, testsupport::sine (220.0, kRate, 300, 0.5), 1);
    EXPECT_EQ (core.getSquare(), -1.0f);
    fx->setSampleRate (44100.0f);
    fx->updateSampleRate();
    EXPECT_EQ (core.getSquare(), 1.0f);
}

TEST (BassOctave, RangeWordsAndDesignsAtEachSwitchPosition)
{
    struct Case
    {
        float before; ///< the switch position just before
        float value;
        const wchar_t* text;
        FxBassOctave::RangeEq design;
    };
    using Eq = FxBassOctave::RangeEq;
    const Case cases[] = {
        { 1.0f, 0.0f, L"LOW", Eq::bassShelf },     { 1.0f, 0.25f, L"MID", Eq::bassShelf },
        { 0.0f, 0.5f, L"MID", Eq::bassShelf },     { 1.0f, 0.5f, L"MID", Eq::presencePeak },
        { 0.0f, 0.505f, L"MID", Eq::presencePeak }, { 0.0f, 1.0f, L"HIGH", Eq::presencePeak },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.before << " then " << c.value);
        auto fx = make ("BassOctaveEBS");
        auto& bass = dynamic_cast<FxBassOctave&> (*fx);
        for (float value : { c.before, c.value })
        {
            fx->setParameter (FxBassOctave::kRange, value);
            testsupport::processMono (*fx, std::vector<float> (16), 128);
        }
        EXPECT_EQ (fx->getParameterText (FxBassOctave::kRange), c.text);
        EXPECT_EQ (bass.getRangeEq(), c.design);
        const BiQuadCoefficients& k = bass.getCore().octaveEq().getCoefficients();
        for (double hz : { 50.0, 150.0, 1000.0, 3500.0, 8000.0 })
        {
            SCOPED_TRACE (hz);
            const double expected
                = c.design == Eq::bassShelf
                      ? testsupport::cookbookMagnitudeDb (testsupport::CookbookDesign::lowShelf, 12.0, 150.0, 0.25, hz, kRate)
                      : testsupport::cookbookMagnitudeDb (testsupport::CookbookDesign::peak, 12.0, 3500.0, 1.0, hz, kRate);
            EXPECT_NEAR (testsupport::biquadMagnitudeDb (k.b0, k.b1, k.b2, k.a1, k.a2, hz, kRate), expected, 0.02);
        }
    }
    // A new pedal stands at 1 with the presence peak.
    auto fresh = make ("BassOctaveEBS");
    EXPECT_EQ (fresh->getParameterText (FxBassOctave::kRange), L"HIGH");
    EXPECT_EQ (dynamic_cast<FxBassOctave&> (*fresh).getRangeEq(), FxBassOctave::RangeEq::presencePeak);
}
