#pragma once

#include "EqDrivePedal.h"

namespace DSPLib
{
/** "LIVE.BKTubeDriver": level, treble (±10 dB shelf above 3500 Hz), bass (±10 dB shelf below
    150 Hz) and drive; a fixed 6 dB cut at 500 Hz, and the output trimmed to 0.5. */
class fxBKTubeDriver : public EqDrivePedal
{
public:
    enum Parameter : int32_t
    {
        kLevel,
        kTreble,
        kBass,
        kDrive,
        kNumParameters
    };
    static constexpr ParameterSpec kParameters[kNumParameters] { knob (0.6f), knob (0.5f), knob (0.5f), knob (0.6f) };

    fxBKTubeDriver();
};
} // namespace DSPLib
