/*
 * Splits one channel into a low band, a high band and the direct signal, and mixes them with three
 * gliding levels. Knobs set the targets alone; processChannels moves the gains toward them at the
 * start of a block and holds them for the rest of it. The filters depend on the sample rate and
 * not on the knobs.
 */
#include "fxEQAttack.h"

#include "EqBand.h"
#include "effects/designer/BiQuadCascade.h"

#include <algorithm>

namespace DSPLib
{
namespace
{
    constexpr float kQ = 0.7f;
}

float fxEQAttack::directLaw (float x)
{
    const double v = x;
    return float (1.10445688471751 * v * v * v * v - 0.250596548961738 * v * v * v + 0.015714188195984 * v * v
                  + 0.104723672082216 * v);
}

void fxEQAttack::Levels::glide()
{
    // A level at 0.5 with target 1 goes to 0.55, then 0.595: the steps shrink and the gain does
    // not overshoot.
    for (size_t i = 0; i < gain.size(); ++i)
        gain[i] = gain[i] + (target[i] - gain[i]) * kGlidePerBlock;
}

fxEQAttack::fxEQAttack() : FxCommon (kParameters)
{
    // applyParameter touches no filter, so applyDefaults alone would leave the six sections
    // undesigned.
    onSampleRateChanged();
    applyDefaults();
}

void fxEQAttack::onSampleRateChanged()
{
    for (FiltBiQuad& section : lowpasses)
        designBand (section, { BandKind::lowpass, kLowHz, kQ }, 0.0f, getSampleRate());
    for (FiltBiQuad& section : highpasses)
        designBand (section, { BandKind::highpass, kHighHz, kQ }, 0.0f, getSampleRate());
    applyAllParameters();
}

void fxEQAttack::reset()
{
    for (FiltBiQuad& section : lowpasses)
        section.reset();
    for (FiltBiQuad& section : highpasses)
        section.reset();
}

void fxEQAttack::applyParameter (int32_t index, float value)
{
    if (index == kLowLevel || index == kHighLevel)
        levels.target[size_t (index)] = value;
    else if (index == kDirectLevel)
        levels.target[size_t (index)] = directLaw (value);
}

void fxEQAttack::processChannels (float** in, float** out, int32_t numSamples)
{
    glideDue = true;
    processWithPower (in, out, numSamples, 1, [this] (float** in, float** out, int32_t n) {
        if (glideDue)
        {
            levels.glide();
            glideDue = false;
        }
        // With the final factor of 3, a low or high level of 0.5 weights its band by 3 × 2 × 0.5 =
        // 3, while a direct level of 0.0940 gives about 0.141.
        const double lowGain = 2.0 * double (levels.gain[kLowLevel]);
        const double directGain = 0.5 * double (levels.gain[kDirectLevel]);
        const double highGain = 2.0 * double (levels.gain[kHighLevel]);
        for (int32_t start = 0; start < n; start += int32_t (kChunk))
        {
            // The band buffers hold 256 samples, so a run of 600 is done as 256, 256 and 88.
            const auto count = uint32_t (std::min (int32_t (kChunk), n - start));
            const float* x = in[0] + start;
            float* y = out[0] + start;
            BiQuadCascade::process (lowpasses.data(), lowpasses.size(), nullptr, x, low.data(), count);
            BiQuadCascade::process (highpasses.data(), highpasses.size(), nullptr, x, high.data(), count);
            // Read before written: in == out is fine.
            for (uint32_t i = 0; i < count; ++i)
                y[i] = float (3.0 * (double (low[i]) * lowGain + double (x[i]) * directGain + double (high[i]) * highGain));
        }
    });
}
} // namespace DSPLib
