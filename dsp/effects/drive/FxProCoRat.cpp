/*
 * Builds a drive pedal from constant data and maps its filter knob to the low-pass inside the
 * chain, so it needs no filter of its own.
 */
#include "FxProCoRat.h"

namespace DSPLib
{
namespace
{
    constexpr DriveRole kRoles[] { DriveRole::drive, DriveRole::own, DriveRole::level };
    // The chain starts at filterHz (0.5) = 2750 Hz, which matches the filter knob's default.
    constexpr DrivePedalDesign kDesign {
        FxProCoRat::kParameters, kRoles,
        DriveChainSettings {}.withInputHighpass (241.0f).withPostLowpass (FxProCoRat::filterHz (0.5f)),
        nullptr, DriveEnding {}
    };
} // namespace

FxProCoRat::FxProCoRat() : DrivePedal (kDesign)
{
    onSampleRateChanged();
    applyDefaults();
}

void FxProCoRat::applyOwnParameter (int32_t index, float value)
{
    if (index == kFilter)
        getChain().setPostLowpass (filterHz (value), getSampleRate());
}
} // namespace DSPLib
