#pragma once

#include "PowerampBase.h"

namespace DSPLib
{
/** "zunt.poweramp": the designer amp's standard power amp. Four topologies (single ended, split
    load, push-pull, solid state), a choice of phase-inverter and power tubes, separate power,
    phase-inverter and trim drives, a level taper of its own choice, and one resonance voicing
    with one depth for both peaks. */
class zuntPoweramp : public PowerampBase
{
public:
    enum Parameter : int32_t
    {
        kTopology,
        kTaperType,
        kLevel,
        kPhaseInverterTube,
        kPowerTube,
        kPowerDrive,
        kPhaseInverterDrive,
        kPowerTubeTrim,
        kUnused8,
        kUnused9,
        kOperatingPoint,
        kPresence,
        kResonanceVoicing,
        kInputVoicing,
        kResonanceDepth,
        kNumParameters
    };

    zuntPoweramp();

    int32_t getNumParameters() override { return kNumParameters; }
    std::wstring getParameterText (int32_t index) override;

protected:
    /** The topology (terms and text) for value x of the topology control. */
    static const Topology& topologyFor (float x);

    void applyParameter (int32_t index, float value) override;

private:
    void applyDrive();

    float powerDriveTermDb = 0.0f;     // D5
    float phaseInverterDriveDb = 0.0f; // D6
    float powerTubeTrimDb = 0.0f;      // D7
};
} // namespace DSPLib
