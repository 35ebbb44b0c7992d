#pragma once

#include <cstdint>

namespace DSPLib
{
/** The waveforms of the modulation LFOs, each running from -1 to +1. */
enum class LfoShape : int32_t
{
    cosine,        ///< starts at +1
    triangle,      ///< starts at +1, falls to -1 at half the period
    square,        ///< +1 for the first (integer) half of the period, -1 for the rest
    slowRiseRamp,  ///< rises over 90 % of the period, falls over the rest
    fastRiseRamp   ///< rises over 10 % of the period, falls over the rest
};

/** Rates the LFOs accept, in Hz: every rate law and the tempo sync are held to this, so that a
    period is never shorter than a few samples nor longer than an int32 counter can hold. */
inline constexpr float kMinimumLfoRate = 0.001f;
inline constexpr float kMaximumLfoRate = 1000.0f;

/** Holds a rate to the range the LFOs accept (NaN gives the minimum). */
float clampLfoRate (float hz);

/** A low-frequency oscillator that runs from an int32 sample counter: the waveform is evaluated
    at the counter, then the counter advances and returns to 0 as soon as counter × rate reaches
    the sample rate, so every period restarts at phase 0 after a whole number of samples and the
    LFO never drifts. The rate may change every sample (it is glided by its owner).
    Audio thread; no allocation. */
class LfoCounter
{
public:
    /** The waveform at the current counter, for rate in Hz and sampleRate. */
    float value (LfoShape shape, float rate, float sampleRate) const;
    /** One sample on. */
    void advance (float rate, float sampleRate)
    {
        ++phase;
        if (float (phase) * rate >= sampleRate)
            phase = 0;
    }
    void restart() { phase = 0; }
    int32_t getPhase() const { return phase; }

private:
    int32_t phase = 0;
};
} // namespace DSPLib
