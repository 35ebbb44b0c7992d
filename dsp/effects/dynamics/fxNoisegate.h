#pragma once

#include "ThreeBandGate.h"

namespace DSPLib
{
/** "Noisegate" and "zunt.noisegate": a three-band noise gate (below 300 Hz, 300 to 1000 Hz,
    above 1000 Hz) whose detectors listen to the block's auxiliary input, the stage's dry signal,
    while the gains act on the block's input. So the gate opens and closes with the player's
    dry guitar even where it attenuates an already processed signal. A block without auxiliary
    channels keys the gate from its own input.

    The band gains start closed and follow the detector speed. One instance per channel. */
class fxNoisegate : public ThreeBandGate<OnePoleBandSplit>
{
public:
    enum Parameter : int32_t
    {
        kThreshold,
        kSpeed,
        kUnused,
        kNumParameters
    };

    /** One row per parameter, in index order; texts are the base's (value × 10). */
    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.01f), // kThreshold: see thresholdFor
        knob (0.01f), // kSpeed: how fast the bands follow the decision
        storedOnly (0.0f), // kUnused
    };

    fxNoisegate();

    /** Linear threshold of every band for a knob value x: −80 dBFS at 0 up to about −52 dBFS at 1. */
    static float thresholdFor (float x);

protected:
    void applyParameter (int32_t index, float value) override;
};
} // namespace DSPLib
