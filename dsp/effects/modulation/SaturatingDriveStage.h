#pragma once

#include "framework/FiltOnePole.h"
#include "framework/OversampledCurve.h"
#include "framework/PolynomialCurveSetting.h"

#include <cstdint>

namespace DSPLib
{
/** The drive stage of the pedal models that saturate before their modulation: a gain of -5 to
    +10 dB, a 20 Hz high-pass and the soft asymmetric saturation, oversampled and anti-derived so
    that it does not fold back. Audio thread (design and reset while not processing); no
    allocation. */
class SaturatingDriveStage
{
public:
    /** The gain of a 0..1 drive value: 0.5623413 (-5 dB) at 0. */
    static float gainFor (float value);

    /** Audio thread (or not processing). */
    void setDrive (float value) { gain = gainFor (value); }
    /** Not while processing. */
    void design (float sampleRate);
    void reset();
    /** Audio thread: n samples (any number) of in into out (in place allowed). */
    void process (const float* in, float* out, int32_t n);

private:
    float gain = 1.0f;
    FiltOnePole highpass;
    OversampledCurve curve { kSoftAsymmetricSaturation };
};
} // namespace DSPLib
