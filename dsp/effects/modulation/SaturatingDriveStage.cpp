/*
 * Applies gain, then the high-pass, then the oversampled saturation. The gain must come first
 * because the curve is nonlinear, so its level sets how much it saturates.
 */
#include "SaturatingDriveStage.h"

#include <algorithm>
#include <cmath>

namespace DSPLib
{
float SaturatingDriveStage::gainFor (float value)
{
    // Linear in dB: 0 gives -5 dB, one third gives 0 dB, 1 gives +10 dB.
    return std::pow (10.0f, (15.0f * value - 5.0f) / 20.0f);
}

void SaturatingDriveStage::design (float sampleRate)
{
    highpass.setHighpassFreq (20.0f, sampleRate);
    curve.design (sampleRate);
}

void SaturatingDriveStage::reset()
{
    highpass.reset();
    curve.reset();
}

void SaturatingDriveStage::process (const float* in, float* out, int32_t n)
{
    // Each input sample is read before its output is written, and later steps touch only out, so
    // in and out may be the same buffer.
    for (int32_t i = 0; i < n; ++i)
        out[i] = in[i] * gain;
    highpass.processHighpass (out, out, uint32_t (n));
    // The oversampled curve takes a bounded chunk per call.
    for (int32_t start = 0; start < n; start += int32_t (OversampledCurve::kMaxChunk))
        curve.process (out + start, uint32_t (std::min (n - start, int32_t (OversampledCurve::kMaxChunk))));
}
} // namespace DSPLib
