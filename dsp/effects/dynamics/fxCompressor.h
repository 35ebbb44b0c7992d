#pragma once

#include "FixedTimeCompressor.h"

namespace DSPLib
{
/** "Compressor": a fixed-time compressor, 0 to +16 dB make-up; compression raises threshold and ratio together, up to a full-scale limiter. One instance per channel. */
class fxCompressor : public FixedTimeCompressor
{
public:
    static constexpr int32_t kNumParameters = kPad;
    static constexpr FixedTimeVoicing kVoicing { 0.0001f, 0.235f, 16.0f, 0.0f, false, 2.5f };

    fxCompressor() : FixedTimeCompressor (kKnobRows, kVoicing) { applyDefaults(); }
};
} // namespace DSPLib
