#pragma once

#include "ThreeBandGate.h"

namespace DSPLib
{
/** "LIVE.ISPDecimator": the three-band gate keyed from its own input with one knob, a threshold
    from −100 dB up to about −60 dB, and fixed speeds (80, 42 and 12 Hz corners, high to low), closing
    to silence. One instance per channel. */
class fxISPDecimatorG : public ThreeBandGate<OnePoleBandSplit>
{
public:
    enum Parameter : int32_t
    {
        kThreshold,
        kNumParameters
    };

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.01f), // kThreshold: see thresholdFor
    };

    fxISPDecimatorG();

    /** 10^((T(x) × 40 − 100) / 20) in single precision, T the gates' taper. */
    static float thresholdFor (float x);

protected:
    void applyParameter (int32_t index, float value) override;
};
} // namespace DSPLib
