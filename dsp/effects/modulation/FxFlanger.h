#pragma once

#include "FlangerLaws.h"
#include "SimpleFlanger.h"

namespace DSPLib
{
/** "Flanger": a 2.1 ms centre swept by up to 2 ms, feedback 0.6; channel 1 sweeps mirrored, so
    the first sample of a period delays channel 0 by centre + depth and channel 1 by centre −
    depth. The mix starts at 0.5 and glides. Stereo. */
class FxFlanger : public SimpleFlanger
{
public:
    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.1f), // kRate: 1.072 Hz
        knob (0.6f), // kMix
        knob (0.6f), // kDepth: up to 2 ms
    };
    static constexpr SimpleFlangerVoicing kVoicing { 0.0021f, 0.002f, FlangerLaws::wideRate, -1.0f, 0.5f };

    FxFlanger() : SimpleFlanger (kParameters, kVoicing) { applyDefaults(); }
};
} // namespace DSPLib
