/*
 * Builds a high-gain drive with a four-stage equaliser, whose own-role knobs reach their filters
 * through kEq.
 */
#include "fxShredMaster.h"

namespace DSPLib
{
namespace
{
    constexpr DriveRole kRoles[] { DriveRole::drive, DriveRole::own, DriveRole::own, DriveRole::own, DriveRole::level };
    constexpr DrivePedalDesign kDesign {
        fxShredMaster::kParameters, kRoles,
        DriveChainSettings {}.withInputHighpass (154.0f).withCurveGains (3.0f),
        nullptr, DriveEnding {}.withOutputScale (0.3f)
    };
    // Stages bind by parameter index, so their order need not follow the enum. Gain is floor plus
    // span times knob: bass at 0.5 is flat, contour at 0.5 is -4.5 dB. The 500 Hz stage names no
    // knob and stays fixed.
    constexpr EqStage kEq[] {
        { { KnobFilterShape::peak, 120.0f, 1.0f, -9.0f, 18.0f, true }, fxShredMaster::kBass },
        { { KnobFilterShape::peak, 3500.0f, 1.0f, -9.0f, 18.0f, true }, fxShredMaster::kTreble },
        { { KnobFilterShape::peak, 500.0f, 1.0f, -6.0f, 0.0f, true } },
        { { KnobFilterShape::peak, 1000.0f, 1.0f, 0.0f, -9.0f, true }, fxShredMaster::kContour },
    };
} // namespace

fxShredMaster::fxShredMaster() : EqDrivePedal (kDesign, kEq)
{
    onSampleRateChanged();
    applyDefaults();
}
} // namespace DSPLib
