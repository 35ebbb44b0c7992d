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

    /** The topology (terms and text) for value x of the topology control. */
    static const Topology& topologyFor (float x);
    static std::wstring topologyText (float x) { return topologyFor (x).text; }

    /** One row per parameter, in index order: what it drives and how it reads (defaults 0.5). */
    static constexpr Row kRows[kNumParameters] {
        kExactPowerTubeRow,                                                      // kPowerTube
        { knob (0.5f, wordsText (topologyText)), Control::topology },            // kTopology
        kLevelRow,                                                               // kLevel
        { knob (0.5f), Control::driveTrade },                                    // kDriveTrade
        kStoredOnlyRow,                                                          // kUnused4
        kOperatingPointRow,                                                      // kOperatingPoint
        kInputVoicingRow,                                                        // kInputVoicing
        { knob (0.5f, wordsText (modernBelowText)), Control::presenceAboveHalf }, // kPresence
        { knob (0.5f), Control::resonanceDepth },                                // kResonanceDepth
        kStoredOnlyRow,                                                          // kUnused9
    };
    static constexpr auto kParameters = specsOf (kRows);
    /** Tube outputs rise 12 dB across the trade; fixed multipliers 9 and 3 dB per unit of depth. */
    static constexpr Rules kRules { topologyFor, 12.0f, { 9.0f, 3.0f }, { 9.0f, 3.0f } };

    zuntPowerampGlassy();
};
} // namespace DSPLib
