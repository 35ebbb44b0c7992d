#pragma once

#include "DrivePedal.h"

namespace DSPLib
{
/** "ProCoRat": drive, a filter knob sweeping the low-pass after the clipper from 500 to 5000 Hz,
    and level; 241 Hz high-pass in front. */
class FxProCoRat : public DrivePedal
{
public:
    enum Parameter : int32_t
    {
        kDrive,
        kFilter,
        kLevel,
        kNumParameters
    };
    static constexpr ParameterSpec kParameters[kNumParameters] { knob (0.6f), knob (0.5f), knob (0.5f) };

    FxProCoRat();

    /** The low-pass corner of a filter knob position. */
    static constexpr float filterHz (float knob) { return 4500.0f * knob + 500.0f; }

protected:
    void applyOwnParameter (int32_t index, float value) override;
};
} // namespace DSPLib
