/*
 * Describes a tube-style drive with treble and bass shelves and a fixed mid cut as constant data
 * for the equaliser base.
 */
#include "fxBKTubeDriver.h"

namespace DSPLib
{
namespace
{
    constexpr DriveRole kRoles[] { DriveRole::level, DriveRole::own, DriveRole::own, DriveRole::drive };
    constexpr DrivePedalDesign kDesign {
        fxBKTubeDriver::kParameters, kRoles,
        DriveChainSettings {}.withInputHighpass (100.0f),
        nullptr, DriveEnding {}.withOutputScale (0.5f)
    };
    // Each shelf runs from -10 dB at knob 0 through 0 dB at 0.5 to +10 dB at 1. The peak names no
    // parameter and no gain per knob, so it stays at -6 dB.
    constexpr EqStage kEq[] {
        { { KnobFilterShape::highShelf, 3500.0f, 4.0f, -10.0f, 20.0f }, fxBKTubeDriver::kTreble },
        { { KnobFilterShape::lowShelf, 150.0f, 4.0f, -10.0f, 20.0f }, fxBKTubeDriver::kBass },
        { { KnobFilterShape::peak, 500.0f, 1.0f, -6.0f } },
    };
} // namespace

fxBKTubeDriver::fxBKTubeDriver() : EqDrivePedal (kDesign, kEq)
{
    onSampleRateChanged();
    applyDefaults();
}
} // namespace DSPLib
