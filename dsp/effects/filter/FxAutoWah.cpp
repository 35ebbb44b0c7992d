/*
 * Sweeps a band-pass with a cosine LFO and mixes it with the dry signal. Parameter writes set the
 * glide targets, the bottom or the wet share. For each sample, processChannels glides rate and
 * top, places the centre between bottom and top, recomputes the coefficients and filters. Bottom
 * and share take effect without a glide.
 */
#include "FxAutoWah.h"

#include "effects/modulation/Glide.h"
#include "framework/KnobTaper.h"
#include "framework/SampleRate.h"

#include <cmath>
#include <limits>

namespace DSPLib
{
namespace
{
    constexpr float kTwoPi = 6.2831855f;
    /** The highest top the sweep reaches. */
    constexpr float kTopCeiling = 1600.0f;
} // namespace

FxAutoWah::FxAutoWah() : FxCommon (kParameters)
{
    // A new pedal applies rate, top, bottom and mix; the second mix slot is only held, so the
    // first one's share stands.
    held.fill (std::numeric_limits<float>::quiet_NaN());
    // NaN equals nothing, so these first writes pass the repeated-value test. kTop comes before
    // kBottom and sees the initial 50 Hz bottom; the kBottom write then derives the top target
    // again.
    for (int32_t index = kRate; index <= kMix; ++index)
        applyParameter (index, kParameters[index].defaultValue);
    // Left at NaN, a later write of the default 0 would pass the test and set wetShare to 0.
    held[kMixAlternate] = kParameters[kMixAlternate].defaultValue;
    applyDefaults();
}

void FxAutoWah::reset()
{
    z1 = 0.0f;
    z2 = 0.0f;
}

void FxAutoWah::deriveTopTarget()
{
    // With both knobs at their defaults, bottom is 320 Hz and the target 320 + 1280 * 0.6 = 1088
    // Hz.
    topTarget = bottom + (kTopCeiling - bottom) * held[kTop];
}

void FxAutoWah::applyParameter (int32_t index, float value)
{
    if (index < 0 || index >= kNumParameters || value == held[size_t (index)])
        return;
    held[size_t (index)] = value;
    switch (index)
    {
        case kRate: rateTarget = float (9.92 * double (KnobTaper::defaultLaw (value)) + 0.08); break;
        case kTop: deriveTopTarget(); break;
        case kBottom:
            bottom = 300.0f * value + 200.0f;
            deriveTopTarget();
            break;
        default: wetShare = value; break;
    }
}

void FxAutoWah::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [&] (float** input, float** output, int32_t n) {
        const float fs = getSampleRate();
        const float* x = input[0];
        float* y = output[0];
        for (int32_t i = 0; i < n; ++i)
        {
            Glide::step (rate, rateTarget, Glide::kRate);
            Glide::step (top, topTarget, Glide::kDepth);
            const float sweep = (lfo.value (LfoShape::cosine, rate, fs) + 1.0f) * 0.5f;
            lfo.advance (rate, fs);
            const float f = belowNyquist (bottom + (top - bottom) * sweep, fs);
            const float w = kTwoPi * f / fs;
            // sin (w) / (2 Q) with Q = 2.
            const float s = std::sin (w) * 0.25f;
            const float a0 = 1.0f + s;
            const float b0 = s / a0;
            const float b2 = -s / a0;
            const float a1 = -2.0f * std::cos (w) / a0;
            const float a2 = (1.0f - s) / a0;
            // b1 is zero in this band-pass, so z1 takes no input term below.
            const float v = b0 * x[i] + z1;
            z1 = z2 - a1 * v;
            z2 = b2 * x[i] - a2 * v;
            // A share of 0.4 gives 0.6 x + 0.8 v, about 1.4 x at the centre, where v settles to x.
            y[i] = (1.0f - wetShare) * x[i] + 2.0f * v * wetShare;
        }
    });
}
} // namespace DSPLib
