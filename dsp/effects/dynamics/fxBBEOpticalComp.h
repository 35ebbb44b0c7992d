#pragma once

#include "FixedTimeCompressor.h"

#include <string>

namespace DSPLib
{
/** "LIVE.BBEOpticalComp": a slower fixed-time compressor with a -15 dB input pad and -6 to +6 dB
    make-up; compression lowers the threshold. One instance per channel. */
class fxBBEOpticalComp : public FixedTimeCompressor
{
public:
    static constexpr int32_t kNumParameters = 3;
    static std::wstring padText (float x) { return x < 0.5f ? L"0dB" : L"-15dB"; }
    static constexpr ParameterSpec kParameters[kNumParameters] {
        kKnobRows[kOutput], kKnobRows[kCompression],
        knob (0.0f, wordsText (padText)), // kPad
    };
    static constexpr FixedTimeVoicing kVoicing { 0.010f, 0.400f, 12.0f, -6.0f, true, 2.5f };

    fxBBEOpticalComp() : FixedTimeCompressor (kParameters, kVoicing) { applyDefaults(); }
};
} // namespace DSPLib
