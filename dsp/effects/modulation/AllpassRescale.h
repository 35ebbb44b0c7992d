#pragma once

namespace DSPLib
{
/** The phasers and vibes tune their first-order allpass coefficients at 44100 Hz. At any other
    rate a coefficient c is replaced by the one with the same break frequency:
    w = (1 - c) / (1 + c) × rate / 44100, c' = (1 - w) / (1 + w), in single precision (the
    bilinear map's tan(pi f / fs) scales with 1 / fs for the low break frequencies in use).
    At exactly 44100 Hz c is returned unchanged. Any thread. */
inline float rescaleAllpassFrom44100 (float c, float sampleRate)
{
    if (sampleRate == 44100.0f)
        return c;
    const float w = (1.0f - c) / (1.0f + c) * (sampleRate / 44100.0f);
    return (1.0f - w) / (1.0f + w);
}
} // namespace DSPLib
