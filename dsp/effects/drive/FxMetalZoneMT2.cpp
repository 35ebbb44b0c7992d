/*
 * Describes a distortion with three peak equaliser bands as constant data and adds the one control
 * the equaliser base does not bind, the sweep of the middle band. Middle gain and middle frequency
 * are separate knobs acting on the same stage.
 */
#include "FxMetalZoneMT2.h"

#include "framework/KnobTaper.h"

namespace DSPLib
{
namespace
{
    constexpr DriveRole kRoles[] { DriveRole::level, DriveRole::own, DriveRole::own,
                                   DriveRole::own,   DriveRole::own, DriveRole::drive };
    constexpr DrivePedalDesign kDesign {
        FxMetalZoneMT2::kParameters, kRoles,
        DriveChainSettings {}.withInputHighpass (720.0f).withPostLowpass (723.0f),
        nullptr, DriveEnding {}
    };
    // Position of the middle band in kEq; it has to change if the stages are reordered.
    constexpr int32_t kMiddleStage = 1;
    constexpr EqStage kEq[] {
        { { KnobFilterShape::peak, 82.0f, 1.0f, -15.0f, 30.0f }, FxMetalZoneMT2::kLow },
        { { KnobFilterShape::peak, 200.0f, 1.0f, -15.0f, 30.0f }, FxMetalZoneMT2::kMiddle },
        { { KnobFilterShape::peak, 4500.0f, 1.0f, -15.0f, 30.0f }, FxMetalZoneMT2::kHigh },
    };
} // namespace

float FxMetalZoneMT2::middleHz (float knob)
{
    return 4800.0f * KnobTaper::defaultLaw (knob) + 200.0f;
}

FxMetalZoneMT2::FxMetalZoneMT2() : EqDrivePedal (kDesign, kEq)
{
    onSampleRateChanged();
    applyDefaults();
}

void FxMetalZoneMT2::applyOwnParameter (int32_t index, float value)
{
    // Moving the centre keeps the band's gain, since the filter stores knob and frequency
    // separately.
    if (index == kMiddleFrequency)
        getStage (kMiddleStage).setFrequency (middleHz (value), getSampleRate());
    else
        EqDrivePedal::applyOwnParameter (index, value);
}
} // namespace DSPLib
