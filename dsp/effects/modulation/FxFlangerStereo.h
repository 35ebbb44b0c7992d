#pragma once

#include "FlangerLaws.h"
#include "SimpleFlanger.h"

namespace DSPLib
{
/** "LIVE.Flanger": a 4.1 ms centre swept by up to 4 ms at 0.1 to 5 Hz, feedback 0.6; both
    channels sweep together. Stereo. */
class FxFlangerStereo : public SimpleFlanger
{
public:
    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.1f), // kRate: 0.59 Hz
        knob (0.5f), // kMix
        knob (0.6f), // kDepth: up to 4 ms
    };
    static constexpr SimpleFlangerVoicing kVoicing { 0.0041f, 0.004f, FlangerLaws::narrowRate, 1.0f, 0.0f };

    FxFlangerStereo() : SimpleFlanger (kParameters, kVoicing) { applyDefaults(); }
};
} // namespace DSPLib
