#pragma once

#include "PowerampBase.h"

namespace DSPLib
{
/** "zunt.glassypoweramp": the power amp of the glassy voicing. Its phase inverter stays a 12AX7 at
    unit gain; a split-load stage that turns push-pull just before the push-pull setting; one
    control trades drive into the tubes for level out of them; fixed resonance multipliers with one
    depth for both peaks. The level taper keeps its default law. */
class zuntPowerampGlassy : public PowerampBase
{
public:
    enum Parameter : int32_t
    {
        kPowerTube,
        kTopology,
        kLevel,
        kDriveTrade,
        kUnused4,
        kOperatingPoint,
        kInputVoicing,
        kPresence,
        kResonanceDepth,
        kUnused9,
        kNumParameters
    };

    zuntPowerampGlassy();

    int32_t getNumParameters() override { return kNumParameters; }
    std::wstring getParameterText (int32_t index) override;

protected:
    /** The topology (terms and text) for value x of the topology control. */
    static const Topology& topologyFor (float x);

    void applyParameter (int32_t index, float value) override;
};
} // namespace DSPLib
