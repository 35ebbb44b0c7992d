#pragma once

#include "PowerampBase.h"

namespace DSPLib
{
/** "zunt.crunchpoweramp": the power amp of the crunch voicing. A class-A (one tube) or class-AB
    (push-pull) stage, power tubes chosen by value ranges, one control trading drive into the tubes
    for level out of them, and a voicing switch and a depth for each resonance peak. The phase
    inverter stays a 12AX7, driven by the topology alone; the level taper keeps its default law. */
class zuntPowerampCrunch : public PowerampBase
{
public:
    enum Parameter : int32_t
    {
        kPowerTube,
        kTopology,
        kLevel,
        kDriveTrade,
        kOperatingPoint,
        kLowResonanceVoicing,
        kLowResonanceDepth,
        kHighResonanceVoicing,
        kHighResonanceDepth,
        kPresence,
        kInputVoicing,
        kUnused11,
        kUnused12,
        kNumParameters
    };

    zuntPowerampCrunch();

    int32_t getNumParameters() override { return kNumParameters; }
    std::wstring getParameterText (int32_t index) override;

protected:
    /** The topology (terms and text) for value x of the topology control. */
    static Topology topologyFor (float x);

    void applyParameter (int32_t index, float value) override;
};
} // namespace DSPLib
