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

    /** The topology (terms and text) for value x of the topology control: class A below 0.5. */
    static const Topology& topologyFor (float x);
    static std::wstring topologyText (float x) { return topologyFor (x).text; }

    /** One row per parameter, in index order: what it drives and how it reads (defaults 0.5). */
    static constexpr Row kRows[kNumParameters] {
        kRangePowerTubeRow,                                                              // kPowerTube
        { knob (0.5f, wordsText (topologyText)), Control::topology },                    // kTopology
        { knob (0.5f, numberText (L"%1.1f", knobPlusOneLaw)), Control::level },          // kLevel
        { knob (0.5f, numberText (L"%1.1f", knobPlusOneLaw)), Control::driveTrade },     // kDriveTrade
        kOperatingPointRow,                                                              // kOperatingPoint
        { knob (0.5f, wordsText (resonanceVoicingText)), Control::lowResonanceVoicing }, // kLowResonanceVoicing
        { knob (0.5f), Control::lowResonanceDepth },                                     // kLowResonanceDepth
        { knob (0.5f, wordsText (resonanceVoicingText)), Control::highResonanceVoicing }, // kHighResonanceVoicing
        { knob (0.5f), Control::highResonanceDepth },                                    // kHighResonanceDepth
        { knob (0.5f, wordsText (modernBelowText)), Control::presenceAboveHalf },         // kPresence
        kInputVoicingRow,                                                                // kInputVoicing
        kStoredOnlyRow,                                                                  // kUnused11
        kStoredOnlyRow,                                                                  // kUnused12
    };
    static constexpr auto kParameters = specsOf (kRows);
    /** Tube outputs rise 15 dB across the trade; push 12 dB per unit of depth on either peak,
        normal 4.5 (low) and 3 (high). */
    static constexpr Rules kRules { topologyFor, 15.0f, { 4.5f, 3.0f }, { 12.0f, 12.0f } };

    zuntPowerampCrunch();
};
} // namespace DSPLib
