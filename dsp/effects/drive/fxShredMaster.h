#pragma once

#include "EqDrivePedal.h"

namespace DSPLib
{
/** "LIVE.ShredMaster": gain, bass (±9 dB at 120 Hz), contour (0 to −9 dB at 1 kHz), treble
    (±9 dB at 3500 Hz) and volume; the curve sees three times the signal, a fixed 6 dB cut sits at
    500 Hz, and the output is trimmed to 0.3. */
class fxShredMaster : public EqDrivePedal
{
public:
    enum Parameter : int32_t
    {
        kGain,
        kBass,
        kContour,
        kTreble,
        kVolume,
        kNumParameters
    };
    static constexpr ParameterSpec kParameters[kNumParameters] { knob (0.6f), knob (0.5f), knob (0.5f), knob (0.5f),
                                                                 knob (0.6f) };

    fxShredMaster();
};
} // namespace DSPLib
