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

    /** The topology (terms and text) for value x of the topology control. */
    static const Topology& topologyFor (float x);
    static std::wstring topologyText (float x) { return topologyFor (x).text; }

    /** One row per parameter, in index order: what it drives and how it reads (defaults 0.5). */
    static constexpr Row kRows[kNumParameters] {
        { knob (0.5f, wordsText (topologyText)), Control::topology },                  // kTopology
        { knob (0.5f), Control::taperType },                                           // kTaperType
        kLevelRow,                                                                     // kLevel
        kPhaseInverterTubeRow,                                                         // kPhaseInverterTube
        kExactPowerTubeRow,                                                            // kPowerTube
        kPowerDriveRow,                                                                // kPowerDrive
        { knob (0.5f, numberText (L"%1.1f", trimDb, L"dB")), Control::phaseInverterDrive }, // kPhaseInverterDrive
        { knob (0.5f, numberText (L"%1.1f", trimDb, L"dB")), Control::powerTubeTrim },  // kPowerTubeTrim
        kStoredOnlyRow,                                                                // kUnused8
        kStoredOnlyRow,                                                                // kUnused9
        kOperatingPointRow,                                                            // kOperatingPoint
        { knob (0.5f, wordsText (modernAboveText)), Control::presenceBelowHalf },       // kPresence
        { knob (0.5f, wordsText (resonanceVoicingText)), Control::resonanceVoicing },  // kResonanceVoicing
        kInputVoicingRow,                                                              // kInputVoicing
        { knob (0.5f), Control::resonanceDepth },                                      // kResonanceDepth
    };
    static constexpr auto kParameters = specsOf (kRows);
    /** Push: 9 and 6 dB per unit of depth; normal: 6 and 2. */
    static constexpr Rules kRules { topologyFor, 0.0f, { 6.0f, 2.0f }, { 9.0f, 6.0f } };

    zuntPoweramp();
};
} // namespace DSPLib
