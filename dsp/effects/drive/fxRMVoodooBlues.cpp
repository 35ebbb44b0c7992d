/*
 * Combines a taper3 drive chain, kept to a narrow middle band, with a low-shelf tone filter.
 */
#include "fxRMVoodooBlues.h"

namespace DSPLib
{
namespace
{
    constexpr DrivePedalDesign kDesign {
        fxRMVoodooBlues::kParameters, ShelfTonePedal::kRoles,
        DriveChainSettings {}.withDrive (DriveLaw::taper3).withInputHighpass (520.0f).withPostLowpass (723.0f),
        nullptr, DriveEnding {}
    };
    // Gain is -9 dB plus 12 dB times the knob: the default 0.5 gives -3 dB, and 0.75 is flat.
    constexpr KnobFilterDesign kToneShelf { KnobFilterShape::lowShelf, 800.0f, 0.7f, -9.0f, 12.0f };
} // namespace

fxRMVoodooBlues::fxRMVoodooBlues() : ShelfTonePedal (kDesign, kToneShelf)
{
    onSampleRateChanged();
    applyDefaults();
}
} // namespace DSPLib
