#pragma once

#include "EqDrivePedal.h"

namespace DSPLib
{
/** "MetalZoneMT2": level, low (±15 dB at 82 Hz), middle (±15 dB at a swept centre), middle
    frequency (200 to 4994 Hz), high (±15 dB at 4500 Hz) and distortion, after the drive chain's
    720 Hz high-pass and 723 Hz low-pass. */
class FxMetalZoneMT2 : public EqDrivePedal
{
public:
    enum Parameter : int32_t
    {
        kLevel,
        kLow,
        kMiddle,
        kMiddleFrequency,
        kHigh,
        kDistortion,
        kNumParameters
    };

    /** The equaliser gain of a knob: ±15 dB. */
    static float bandDb (float knob) { return float (30.0 * double (knob) - 15.0); }
    /** The middle band's centre of a knob, on the default taper. */
    static float middleHz (float knob);

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.6f),
        knob (0.6f, numberText (L"%1.1f", bandDb, L"dB")),
        knob (0.25f, numberText (L"%1.1f", bandDb, L"dB")),
        knob (0.25f, numberText (L"%1.0f", middleHz, L"Hz")),
        knob (0.6f, numberText (L"%1.1f", bandDb, L"dB")),
        knob (0.6f),
    };

    FxMetalZoneMT2();

protected:
    void applyOwnParameter (int32_t index, float value) override;
};
} // namespace DSPLib
