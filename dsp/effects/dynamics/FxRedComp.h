#pragma once

#include "FixedTimeCompressor.h"

namespace DSPLib
{
/** "LIVE.RedComp": a fixed-time compressor, +0 to +30 dB make-up; compression lowers the threshold. One instance per channel. */
class FxRedComp : public FixedTimeCompressor
{
public:
    static constexpr int32_t kNumParameters = kPad;
    static constexpr FixedTimeVoicing kVoicing { 0.005f, 0.235f, 30.0f, 0.0f, true, 1.5f };

    FxRedComp() : FixedTimeCompressor (kKnobRows, kVoicing) { applyDefaults(); }
};
} // namespace DSPLib
