/*
 * Splits two channels into a summed low band and a mid/side processed remainder, then pans,
 * inverts and swaps the recombined signal. The setters store gains and flags or design the two
 * low-passes, and process applies them chunk by chunk. The bass skips the width and mono stages
 * and rejoins before the pan, so the width gains never touch it.
 */
#include "StereoImagingDSP.h"

#include "framework/DesignCeiling.h"
#include "framework/TraceSink.h"

#include <algorithm>
#include <cmath>

namespace DSPLib
{
namespace
{
    constexpr float kHalfRoot2 = 0.707f;
    constexpr float kBassQ = 3.0f;
} // namespace

void StereoImagingDSP::setPan (float left, float right)
{
    // The negated range test also rejects NaN, which fails every comparison. One bad pan leaves
    // both old values in place.
    if (! (left >= -1.0f && left <= 1.0f && right >= -1.0f && right <= 1.0f))
        return;
    TraceSink::instance().write ("StereoImagingDSP::SetPan >> left_pan:%f, right_pan:%f \n", left, right);
    leftPan = left;
    rightPan = right;
}

void StereoImagingDSP::setPhaseInversion (bool left, bool right)
{
    TraceSink::instance().write ("StereoImagingDSP::SetPhaseInversion >> left:%d, right:%d \n", int (left), int (right));
    invertLeft = left;
    invertRight = right;
}

void StereoImagingDSP::setMonoStereo (bool on)
{
    TraceSink::instance().write ("StereoImagingDSP::SetMonoStereo >> is_mono_out:%d \n", int (on));
    mono = on;
}

void StereoImagingDSP::setStereoWidth (float w)
{
    TraceSink::instance().write ("StereoImagingDSP::SetStereoWidth >> width:%f \n", w);
    if (! (w >= 0.0f && w <= 1.0f))
        return;
    // w = 0.75 gives the side +6 dB, a gain of about 1.995, and the mid 1 − 0.25 · 2 · 0.293 ≈
    // 0.854.
    sideGain = std::pow (10.0f, (w * 24.0f - 12.0f) / 20.0f);
    midGain = w > 0.5f ? 1.0f - (w - 0.5f) * 2.0f * 0.293f : 1.0f;
}

void StereoImagingDSP::setBassMonoFrequency (float hz, float sampleRate)
{
    bassHz = hz;
    if (hz > 0.0f)
        for (FiltBiQuad& lowpass : bassLowpasses)
            lowpass.setLowpass (0.0f, designCeiling (hz, sampleRate), kBassQ, sampleRate);
}

void StereoImagingDSP::reset()
{
    for (FiltBiQuad& lowpass : bassLowpasses)
        lowpass.reset();
}

void StereoImagingDSP::process (const float* const* in, float* const* out, uint32_t n)
{
    const bool split = bassHz > 0.0f;
    const bool pan = ! (leftPan == 0.0f && rightPan == 0.0f);
    // b is the share of the left channel that stays left, c the share of the right that stays
    // right: a left pan of −0.5 gives b = 0.75 and sends 0.25 across.
    const float b = (1.0f - leftPan) * 0.5f;
    const float c = (rightPan + 1.0f) * 0.5f;
    for (uint32_t start = 0; start < n; start += kChunk)
    {
        const uint32_t count = std::min (kChunk, n - start);
        const float* inL = in[0] + start;
        const float* inR = in[1] + start;
        if (split)
        {
            // Both low-passes finish the chunk before any output is written, because in-place
            // buffers would otherwise feed them processed samples.
            bassLowpasses[0].process (inL, bass[0].data(), count);
            bassLowpasses[1].process (inR, bass[1].data(), count);
        }
        float* outL = out[0] + start;
        float* outR = out[1] + start;
        // Each sample is read before it is written: in == out is fine.
        for (uint32_t i = 0; i < count; ++i)
        {
            float l = inL[i], r = inR[i];
            float bassMono = 0.0f;
            if (split)
            {
                // Subtracting the low-passed signal leaves the exact complement, so no separate
                // high-pass is needed.
                l -= bass[0][i];
                r -= bass[1][i];
                bassMono = float (double (kHalfRoot2) * (double (bass[0][i]) + double (bass[1][i])));
            }
            const float mid = kHalfRoot2 * (l + r);
            const float side = kHalfRoot2 * (l - r) * sideGain;
            if (mono)
                l = r = mid;
            else
            {
                l = mid * midGain + side;
                r = mid * midGain - side;
            }
            l += bassMono;
            r += bassMono;
            if (pan)
            {
                // The new left value waits in panned because the right sum still needs the old l.
                const float panned = b * l + (1.0f - c) * r;
                r = c * r + (1.0f - b) * l;
                l = panned;
            }
            if (invertLeft)
                l = -l;
            if (invertRight)
                r = -r;
            // Inversion comes before the swap, so with both on, an inverted left signal leaves on
            // the right.
            if (swap)
                std::swap (l, r);
            outL[i] = l;
            outR[i] = r;
        }
    }
}
} // namespace DSPLib
