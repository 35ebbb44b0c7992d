#pragma once

#include "PowerampBase.h"

namespace DSPLib
{
/** "zunt.metalpoweramp": the power amp of the metal voicing. A class-A (one tube) or class-AB
    (push-pull) stage, a choice of phase-inverter and power tubes, one power drive, a presence
    switch that reports itself as "Resonate: Push" / "Resonate: Normal", and fixed resonance
    multipliers with a depth for each peak. The level taper keeps its default law. */
class zuntPowerampMetal : public PowerampBase
{
public:
    enum Parameter : int32_t
    {
        kTopology,
        kPhaseInverterTube,
        kPowerTube,
        kLevel,
        kPowerDrive,
        kOperatingPoint,
        kPresence,
        kInputVoicing,
        kUnused8,
        kLowResonanceDepth,
        kHighResonanceDepth,
        kNumParameters
    };

    zuntPowerampMetal();

    int32_t getNumParameters() override { return kNumParameters; }
    std::wstring getParameterText (int32_t index) override;

protected:
    /** The topology (terms and text) for value x of the topology control. */
    static Topology topologyFor (float x);

    void applyParameter (int32_t index, float value) override;
};
} // namespace DSPLib
