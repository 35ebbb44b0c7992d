#include "FxHarness.h"
#include "SampleRateScope.h"
#include "TestSignals.h"

#include "effects/designer/fxHumReduction.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace DSPLib;
using testsupport::powerOnAndSettle;
using testsupport::processMono;

namespace
{
/** A sine of exactly `period` samples per cycle, every cycle bit-identical. */
std::vector<float> periodicSine (int period, int length, double amplitude)
{
    std::vector<float> s (static_cast<size_t> (length));
    for (int i = 0; i < length; ++i)
        s[size_t (i)] = float (amplitude * std::sin (2.0 * testsupport::kPi * (i % period) / period));
    return s;
}
} // namespace

TEST (HumReduction, CancelsSixtyHertzCompletelyAt44100FromOnePeriodOn)
{
    fxHumReduction fx;
    powerOnAndSettle (fx, 1);
    // Two seconds: the history ring of half a second wraps several times.
    const auto hum = periodicSine (735, 88200, 0.5);
    const auto out = processMono (fx, hum, 441);
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ (out[i], i < 735 ? hum[i] : 0.0f) << "sample " << i;
}

TEST (HumReduction, At32000TheNullMissesSixtyHertzSlightly)
{
    // D = 533 samples puts the nulls at multiples of 60.04 Hz: 60 Hz keeps
    // 2·sin(π·60·533/32000) ≈ 0.0039 of its amplitude.
    testsupport::SampleRateScope scope (32000.0f);
    const int length = 32000;
    const double residual = 2.0 * std::sin (testsupport::kPi * 60.0 * 533.0 / 32000.0);

    fxHumReduction sixty;
    powerOnAndSettle (sixty, 1);
    const auto out = processMono (sixty, testsupport::sine (60.0, 32000.0, length), 256);
    EXPECT_NEAR (testsupport::amplitudeAt (out, 60.0, 32000.0, 533), residual, 2e-4);
    EXPECT_GT (testsupport::amplitudeAt (out, 60.0, 32000.0, 533), 0.003);

    fxHumReduction atTheNull;
    powerOnAndSettle (atTheNull, 1);
    const auto cancelled = processMono (atTheNull, periodicSine (533, length, 1.0), 256);
    EXPECT_LT (testsupport::peak ({ cancelled.begin() + 533, cancelled.end() }), 1e-6);
}

TEST (HumReduction, ImpulseResponseIsTheInputMinusAmountTimesOnePeriodEarlier)
{
    struct Case
    {
        float rate;
        int delay;
        float amount;
    };
    for (const Case& c : { Case { 32000.0f, 533, 1.0f }, Case { 44100.0f, 735, 1.0f }, Case { 44100.0f, 735, 0.5f },
                           Case { 44100.0f, 735, 0.0f }, Case { 48000.0f, 800, 1.0f }, Case { 88200.0f, 1470, 1.0f },
                           Case { 96000.0f, 1600, 0.25f } })
    {
        SCOPED_TRACE (testing::Message() << c.rate << " Hz, amount " << c.amount);
        testsupport::SampleRateScope scope (c.rate);
        fxHumReduction fx;
        fx.setParameter (fxHumReduction::kAmount, c.amount);
        powerOnAndSettle (fx, 1);
        const auto out = processMono (fx, testsupport::impulse (3 * c.delay), 813);
        auto expected = testsupport::impulse (3 * c.delay);
        expected[size_t (c.delay)] = -c.amount;
        EXPECT_EQ (out, expected);
    }
}

TEST (HumReduction, ARateChangeRestartsTheHistory)
{
    // After the change the comb has nothing to subtract for one period of the new rate: a constant
    // input passes for 800 samples at 48 kHz and is cancelled from then on.
    testsupport::SampleRateScope scope (44100.0f);
    fxHumReduction fx;
    powerOnAndSettle (fx, 1);
    processMono (fx, testsupport::noise (5000, 7), 512);

    fx.setSampleRate (48000.0f);
    fx.updateSampleRate();
    const auto out = processMono (fx, testsupport::constant (2000, 0.25f), 512);
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ (out[i], i < 800 ? 0.25f : 0.0f) << "sample " << i;
}
