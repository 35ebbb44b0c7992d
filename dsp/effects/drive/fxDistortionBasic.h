#pragma once

#include "OverdrivePedal.h"

namespace DSPLib
{
/** "LIVE.Distortion": the standard curve at half its output, twice its input (four times with the boost), behind a 720 Hz high-pass, then 1523 Hz low-pass and a three-band equaliser (bass 90 Hz, a swept mid, treble 3500 Hz, ±12 dB each). */
class fxDistortionBasic : public OverdrivePedal
{
public:
    enum Parameter : int32_t
    {
        kTreble,
        kMidLevel,
        kMidFrequency,
        kBass,
        kVolume,
        kDrive,
        kBoost,
        kNumParameters
    };
    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.6f),
        knob (0.4f),
        knob (0.5f, wordsText (OverdrivePedal::midFrequencyText)),
        knob (0.6f),
        knob (0.4f),
        knob (0.6f),
        knob (0.0f, wordsText (OverdrivePedal::boostText))
    };
    static constexpr OverdriveRole kRoles[kNumParameters] { OverdriveRole::treble, OverdriveRole::midLevel, OverdriveRole::midFrequency, OverdriveRole::bass, OverdriveRole::volume, OverdriveRole::drive, OverdriveRole::boost };

    fxDistortionBasic();
};
} // namespace DSPLib
