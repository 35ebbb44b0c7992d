// The polyphonic octaver through the registry: its texts, the dry path unfiltered and the voices
// low-passed by default, a silent voice that is not fed, and the detune line's swept copy.

#include "BiQuadResponse.h"
#include "FxHarness.h"
#include "SampleRateScope.h"
#include "TestSignals.h"

#include "effects/pitch/fxPOG2PolyOctaver.h"
#include "framework/FxRegistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

using namespace DSPLib;

namespace
{
using P = fxPOG2PolyOctaver;
using Settings = std::vector<std::pair<int32_t, float>>;

std::unique_ptr<IFxCommon> makeOctaver (float rate, const Settings& settings)
{
    testsupport::SampleRateScope scope (rate);
    std::unique_ptr<IFxCommon> fx (FxRegistry::createFx ("LIVE.POG2PolyOctaver"));
    for (const auto& [index, value] : settings)
        fx->setParameter (index, value);
    testsupport::powerOnAndSettle (*fx, 1);
    return fx;
}

/** Every voice silent, the dry at level: the settings under the others. */
Settings dryOnly (float level)
{
    return { { P::kDryLevel, level }, { P::kTwoDownLevel, 0.0f }, { P::kOneDownLevel, 0.0f }, { P::kOneUpLevel, 0.0f },
             { P::kTwoUpLevel, 0.0f } };
}
} // namespace

TEST (PolyOctaver, ModeAndQTexts)
{
    auto fx = makeOctaver (48000.0f, {});
    const std::pair<float, const wchar_t*> modes[] { { 0.19f, L"BYPASS" }, { 0.2f, L"ATTACK" }, { 0.5f, L"ATTACK+LP" },
                                                     { 0.8f, L"ATTACK+LP+DETUNE" } };
    for (const auto& [value, text] : modes)
    {
        fx->setParameter (P::kMode, value);
        EXPECT_EQ (fx->getParameterText (P::kMode), text) << value;
    }
    fx->setParameter (P::kQ, 0.9f);
    EXPECT_EQ (fx->getParameterText (P::kQ), L"Q:4.0");
    fx->setParameter (P::kQ, 0.0f);
    EXPECT_EQ (fx->getParameterText (P::kQ), L"Q:0.7");
}

TEST (PolyOctaver, TheDryPassesUnfilteredAndTheVoicesAreLowPassedAt4kHzByDefault)
{
    const float rate = 48000.0f;
    const auto input = testsupport::noise (9600, 31, 0.5f);
    // The dry alone, at level 0.8: the input scaled, nothing filtered.
    auto dry = makeOctaver (rate, dryOnly (0.8f));
    const auto out = testsupport::processMono (*dry, input, 128);
    for (size_t i = 0; i < input.size(); ++i)
        ASSERT_FLOAT_EQ (out[i], 0.8f * input[i]) << i;

    // The octave-up voice alone, its low-pass at the default (4 kHz) and at the knob's 1 kHz: the
    // same shifted signal, so the ratio at the octave is the two designs' ratio there (Q 0.7).
    const double f = 1500.0;
    const auto tone = testsupport::sine (f, rate, int (rate) * 2, 0.5);
    Settings upOnly = dryOnly (0.0f);
    upOnly.push_back ({ P::kOneUpLevel, 0.5f });
    auto bright = makeOctaver (rate, upOnly);
    upOnly.push_back ({ P::kLowpass, 0.0f });
    auto dark = makeOctaver (rate, upOnly);
    const double ratioDb = testsupport::toDb (
        testsupport::amplitudeAt (testsupport::processMono (*dark, tone, 128), 2.0 * f, rate, size_t (rate)) /
        testsupport::amplitudeAt (testsupport::processMono (*bright, tone, 128), 2.0 * f, rate, size_t (rate)));
    const auto lowpass = testsupport::CookbookDesign::lowpass;
    const double expected = testsupport::cookbookMagnitudeDb (lowpass, 0.0, 1000.0, 0.7, 2.0 * f, rate) -
                            testsupport::cookbookMagnitudeDb (lowpass, 0.0, 4000.0, 0.7, 2.0 * f, rate);
    EXPECT_NEAR (ratioDb, expected, 0.1);
}

TEST (PolyOctaver, AVoiceAtLevelZeroIsSilentAndNotFed)
{
    const float rate = 48000.0f;
    auto fx = makeOctaver (rate, dryOnly (0.0f));
    const auto tone = testsupport::sine (300.0, rate, 9600, 0.8);
    EXPECT_EQ (testsupport::peak (testsupport::processMono (*fx, tone, 128)), 0.0);
    // Raised again: the voice starts empty, nothing of the tone it was not fed comes out.
    fx->setParameter (P::kOneDownLevel, 1.0f);
    EXPECT_EQ (testsupport::peak (testsupport::processMono (*fx, std::vector<float> (48000), 128)), 0.0);
}

TEST (PolyOctaver, DetuneAddsACopyDelayedBy2_1msAndSweptAt2Hz)
{
    // Mode 3 sends the dry into the detune line: with and without detune, the difference is the
    // line's half-level copy. Clicks every 25 ms show its delay over a second and a half.
    const float rate = 48000.0f;
    Settings settings = dryOnly (1.0f);
    settings.push_back ({ P::kMode, 0.9f });
    auto plain = makeOctaver (rate, settings);
    settings.push_back ({ P::kDetune, 1.0f });
    auto detuned = makeOctaver (rate, settings);
    const int spacing = 1200;
    std::vector<float> clicks (size_t (rate) * 3, 0.0f);
    for (size_t i = 0; i < clicks.size(); i += size_t (spacing))
        clicks[i] = 1.0f;
    const auto a = testsupport::processMono (*plain, clicks, 128);
    const auto b = testsupport::processMono (*detuned, clicks, 128);
    std::vector<double> delaysMs;
    for (size_t click = size_t (rate); click + size_t (spacing) < clicks.size(); click += size_t (spacing))
    {
        // The centre of the copy's energy after the click.
        double weight = 0.0, moment = 0.0;
        for (size_t i = click; i < click + size_t (spacing); ++i)
        {
            const double d = double (b[i]) - double (a[i]);
            weight += d * d;
            moment += d * d * double (i - click);
        }
        ASSERT_GT (weight, 0.0);
        delaysMs.push_back (1000.0 * moment / weight / rate);
    }
    double lowest = 1e9, highest = -1e9, mean = 0.0;
    for (double d : delaysMs)
    {
        lowest = std::min (lowest, d);
        highest = std::max (highest, d);
        mean += d / double (delaysMs.size());
    }
    EXPECT_NEAR (mean, 2.1, 0.25);
    EXPECT_GT (highest - lowest, 3.0); // swept by ±2 ms
    EXPECT_LT (highest, 4.5);
    EXPECT_GT (lowest, 0.0);
    // 2 Hz: the delay repeats after half a second (20 clicks) and mirrors itself about its mean
    // after a quarter.
    for (size_t k = 0; k + 20 < delaysMs.size(); ++k)
    {
        EXPECT_NEAR (delaysMs[k], delaysMs[k + 20], 0.1) << k;
        EXPECT_NEAR (delaysMs[k] + delaysMs[k + 10], 2.0 * mean, 0.2) << k;
    }
}

TEST (PolyOctaver, TheSwellFadesTheDryInFromModeOneButNotInBypassMode)
{
    // Swell 0.1: a rise time constant of about 601 ms after the onset of a steady tone.
    const float rate = 48000.0f;
    const auto tone = testsupport::sine (200.0, rate, int (rate) * 3, 0.5);
    for (const auto& [modeKnob, swells] : { std::pair { 0.0f, false }, std::pair { 0.3f, true } })
    {
        SCOPED_TRACE (modeKnob);
        Settings settings = dryOnly (1.0f);
        settings.push_back ({ P::kMode, modeKnob });
        settings.push_back ({ P::kSwell, 0.1f });
        auto fx = makeOctaver (rate, settings);
        const auto out = testsupport::processMono (*fx, tone, 128);
        auto rmsOver = [&] (double fromSeconds) {
            return testsupport::rms (out.data() + size_t (fromSeconds * rate), size_t (rate / 10));
        };
        const double early = rmsOver (0.05), late = rmsOver (2.8);
        EXPECT_NEAR (late, 0.5 / std::sqrt (2.0), 0.01);
        if (swells)
        {
            // 1 − exp(−t/0.601 s) at 0.1 s (the middle of the early window), the follower's own rise aside.
            EXPECT_LT (early / late, 0.25);
            EXPECT_GT (early / late, 0.05);
        }
        else
            EXPECT_NEAR (early / late, 1.0, 0.01);
    }
}
