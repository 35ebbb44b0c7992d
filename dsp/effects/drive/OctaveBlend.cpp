/*
 * Mixes a tone signal with a band-limited copy of itself an octave up. blend lets shiftInto fill
 * the pitch buffer, filters that buffer and sums it with the input; prepare has to run first, as
 * it sets up the shifter and both filters.
 */
#include "OctaveBlend.h"

#include "framework/SampleRate.h"

#include <algorithm>

namespace DSPLib
{
namespace
{
    constexpr PitchShifter::Settings kShifterSettings { true, true, 40, 20, 5 };
    constexpr double kOctaveUp = 1.0;
} // namespace

void OctaveBlend::prepare (float sampleRate)
{
    // One fixed pitch: the shifter only needs warming up for it.
    shifter.prepare (sampleRate, 1, kOctaveUp, int32_t (kMaxBlock), kShifterSettings, { kOctaveUp, kOctaveUp });
    highpass.setHighpass (0.0f, belowNyquist (150.0f, sampleRate), 0.7f, sampleRate);
    lowpass.setLowpass (0.0f, belowNyquist (3000.0f, sampleRate), 0.7f, sampleRate);
}

int32_t OctaveBlend::shiftInto (const float* tone, float* out, uint32_t n)
{
    // The shifter works in place, so the positions it does not fill keep the tone copied here.
    std::copy (tone, tone + n, out);
    return shifter.process (out, int32_t (n));
}

void OctaveBlend::blend (float* x, uint32_t n, float level)
{
    // The count is not needed, as the whole buffer is usable; n must fit pitch, which holds 256
    // samples.
    shiftInto (x, pitch.data(), n);
    highpass.process (pitch.data(), pitch.data(), n);
    lowpass.process (pitch.data(), pitch.data(), n);
    // With level 1, a tone of 0.4 and an octave of 0.2 give 0.3; level 0 leaves half the tone.
    for (uint32_t i = 0; i < n; ++i)
        x[i] = float (0.5 * double (x[i]) + 0.5 * (double (level) * double (pitch[i])));
}

void OctaveBlend::reset()
{
    shifter.clear();
    highpass.reset();
    lowpass.reset();
}
} // namespace DSPLib
