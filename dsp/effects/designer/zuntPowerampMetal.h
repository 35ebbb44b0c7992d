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

    /** The topology (terms and text) for value x of the topology control: class A below 0.5. */
    static const Topology& topologyFor (float x);
    static std::wstring topologyText (float x) { return topologyFor (x).text; }

    /** One row per parameter, in index order: what it drives and how it reads (defaults 0.5). */
    static constexpr Row kRows[kNumParameters] {
        { knob (0.5f, wordsText (topologyText)), Control::topology },                    // kTopology
        kPhaseInverterTubeRow,                                                           // kPhaseInverterTube
        kExactPowerTubeRow,                                                              // kPowerTube
        kLevelRow,                                                                       // kLevel
        kPowerDriveRow,                                                                  // kPowerDrive (tube inputs only)
        kOperatingPointRow,                                                              // kOperatingPoint
        { knob (0.5f, wordsText (resonanceVoicingText)), Control::presenceBelowHalf },   // kPresence
        kInputVoicingRow,                                                                // kInputVoicing
        kStoredOnlyRow,                                                                  // kUnused8
        { knob (0.5f), Control::lowResonanceDepth },                                     // kLowResonanceDepth
        { knob (0.5f), Control::highResonanceDepth },                                    // kHighResonanceDepth
    };
    static constexpr auto kParameters = specsOf (kRows);
    /** Fixed multipliers 9 and 6 dB per unit of depth. */
    static constexpr Rules kRules { topologyFor, 0.0f, { 9.0f, 6.0f }, { 9.0f, 6.0f } };

    zuntPowerampMetal();
};
} // namespace DSPLib
