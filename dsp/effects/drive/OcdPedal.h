#pragma once

#include "OverdrivePedal.h"

namespace DSPLib
{
/** Base of the OCD-style overdrives: volume, tone, drive and the LP/HP voicing switch, in this
    order, each with its role; the members give their table and design. */
class OcdPedal : public OverdrivePedal
{
public:
    enum Parameter : int32_t
    {
        kVolume,
        kTone,
        kDrive,
        kVoicing,
        kNumParameters
    };
    /** The voicing switch's row: LP below 0.5, HP from 0.5 on. */
    static constexpr ParameterSpec kVoicingRow = knob (0.0f, wordsText (voicingText));
    static constexpr OverdriveRole kRoles[kNumParameters] { OverdriveRole::volume, OverdriveRole::tone, OverdriveRole::drive, OverdriveRole::voicing };

protected:
    /** design must outlive the object (static data). */
    explicit OcdPedal (const OverdrivePedalDesign& design) : OverdrivePedal (design) {}
};
} // namespace DSPLib
