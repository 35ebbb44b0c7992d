#pragma once

#include "RackCompressor.h"

namespace DSPLib
{
/** "LIVE.CompRack": the rack compressor with its meters: input level (id 0, −20..+3 dB), gain
    (id 1, −100..0 dB) and output level (id 2, −20..+3 dB); parameter 6 only tells the panel which
    one to show. One instance per channel. */
class FxCompRack : public RackCompressor
{
public:
    enum Parameter : int32_t
    {
        kMeterSource = kNumRackParameters,
        kNumParameters
    };

    enum Meter : int32_t
    {
        kInputMeter,
        kGainMeter,
        kOutputMeter,
        kNumMeters
    };

    static std::wstring meterText (float x);

    static constexpr ParameterSpec kParameters[kNumParameters] {
        kRackRows[kRatio], kRackRows[kAttack], kRackRows[kRelease], kRackRows[kThreshold],
        kRackRows[kInput], kRackRows[kOutput],
        knob (0.1f, wordsText (meterText)), // kMeterSource: stored for the panel
    };

    FxCompRack() : RackCompressor (kParameters) { applyDefaults(); }

    /** Any thread, lock-free: one float in dB per meter id. */
    bool readData (int32_t id, void* destination, int32_t size) override;
    int32_t readDataSize (int32_t id) override;
};
} // namespace DSPLib
