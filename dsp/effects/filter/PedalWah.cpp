/*
 * Filters the signal with one high peak whose centre and quality follow the pedal. A write just
 * records the value and sets two targets; processChannels glides towards them and recomputes the
 * biquad for each sample, so a pedal jump is heard as a sweep.
 */
#include "PedalWah.h"

#include "effects/modulation/Glide.h"
#include "framework/SampleRate.h"

#include <cmath>

namespace DSPLib
{
namespace
{
    constexpr float kTwoPi = 6.2831855f;
    /** 10^(26/40): the peak's +26 dB. */
    const float kPeakA = float (std::pow (10.0, 0.65));
} // namespace

PedalWah::PedalWah (bool reapplyRepeatedValue) : FxCommon (kParameters), reappliesRepeatedValue (reapplyRepeatedValue)
{
    onSampleRateChanged();
    applyDefaults();
}

void PedalWah::onSampleRateChanged()
{
    z1 = 0.0f;
    z2 = 0.0f;
}

void PedalWah::reset()
{
    z1 = 0.0f;
    z2 = 0.0f;
}

void PedalWah::applyParameter (int32_t index, float value)
{
    // holdsValue lets the first write through even if it equals the initial heldPedal. Without it,
    // a first write of 0 would leave the quality target at 1.24 instead of 2.2.
    if (index != kPedal || (! reappliesRepeatedValue && holdsValue && value == heldPedal))
        return;
    holdsValue = true;
    heldPedal = value;
    ++appliedWrites;
    // A pedal at 0.3 aims for 880 Hz and a quality of 1.912.
    centreTarget = 1600.0f * value + 400.0f;
    qualityTarget = float (2.2 - 0.96 * double (value));
}

void PedalWah::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [&] (float** input, float** output, int32_t n) {
        const float rate = getSampleRate();
        const float* x = input[0];
        float* y = output[0];
        for (int32_t i = 0; i < n; ++i)
        {
            Glide::step (centre, centreTarget, Glide::kRate);
            Glide::step (quality, qualityTarget, Glide::kRate);
            // The limit applies to the frequency used here; centre itself keeps gliding to its
            // target.
            const float w = kTwoPi * belowNyquist (centre, rate) / rate;
            const float alpha = std::sin (w) / (2.0f * quality);
            // alpha is divided by kPeakA here and multiplied by it in b0 and b2, so the gain at
            // the centre is kPeakA squared.
            const float a0 = 1.0f + alpha / kPeakA;
            const float b0 = (1.0f + alpha * kPeakA) / a0;
            const float b1 = -2.0f * std::cos (w) / a0;
            const float b2 = (1.0f - alpha * kPeakA) / a0;
            const float a1 = b1;
            const float a2 = (1.0f - alpha / kPeakA) / a0;
            const float v = b0 * x[i] + z1;
            z1 = b1 * x[i] + z2 - a1 * v;
            z2 = b2 * x[i] - a2 * v;
            y[i] = v;
        }
    });
}
} // namespace DSPLib
