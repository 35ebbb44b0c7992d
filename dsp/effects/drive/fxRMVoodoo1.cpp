/*
 * Combines a taper3 drive chain with a high-shelf tone filter, both run by ShelfTonePedal.
 */
#include "fxRMVoodoo1.h"

namespace DSPLib
{
namespace
{
    constexpr DrivePedalDesign kDesign {
        fxRMVoodoo1::kParameters, ShelfTonePedal::kRoles,
        DriveChainSettings {}.withDrive (DriveLaw::taper3).withInputHighpass (100.0f).withPostLowpass (2500.0f),
        nullptr, DriveEnding {}
    };
    // Gain is -12 dB plus 18 dB times the knob: 0 gives -12 dB, 0.5 gives -3 dB.
    constexpr KnobFilterDesign kToneShelf { KnobFilterShape::highShelf, 1500.0f, 0.7f, -12.0f, 18.0f };
} // namespace

fxRMVoodoo1::fxRMVoodoo1() : ShelfTonePedal (kDesign, kToneShelf)
{
    onSampleRateChanged();
    applyDefaults();
}
} // namespace DSPLib
