/*
 * Fades in note onsets by multiplying each sample with a gate that an envelope follower opens and
 * closes. Envelope and gate carry over between calls. The coefficients start at 0, so prepare and
 * setRiseMs must both run before the gate can open.
 */
#include "SwellGate.h"

#include <algorithm>
#include <cmath>

namespace DSPLib
{
void SwellGate::prepare (float sampleRate)
{
    const double rate = std::max (double (sampleRate), 1.0);
    // Each coefficient is the share of the remaining distance covered per sample: at 48000 Hz
    // attack is about 0.00208 and release about 0.00104.
    attack = float (1.0 - std::exp (-100.0 / rate));
    release = float (1.0 - std::exp (-50.0 / rate));
    fall = release;
}

void SwellGate::setRiseMs (double ms, float sampleRate)
{
    // The floor of one sample avoids a division by 0 and caps rise at about 0.632.
    const double samples = std::max (ms * double (int32_t (sampleRate)) * 0.001, 1.0);
    rise = float (1.0 - std::exp (-1.0 / samples));
}

void SwellGate::process (float* x, int32_t n)
{
    for (int32_t i = 0; i < n; ++i)
    {
        const float a = std::fabs (x[i]);
        if (a > envelope)
            envelope = envelope + (a - envelope) * attack;
        else
            envelope = envelope - (envelope - a) * release;
        if (envelope > kThreshold)
            gate = gate + (1.0f - gate) * rise;
        else
            gate = gate - gate * fall;
        x[i] *= gate;
    }
    // Both decay towards 0 in silence: they stop before they turn subnormal.
    constexpr float kFloor = 1e-20f;
    if (envelope < kFloor)
        envelope = 0.0f;
    if (gate < kFloor)
        gate = 0.0f;
}

void SwellGate::reset()
{
    envelope = 0.0f;
    gate = 0.0f;
}
} // namespace DSPLib
