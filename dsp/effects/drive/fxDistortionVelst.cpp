/*
 * Sets up a three-knob distortion on DrivePedal, with constants for the chain and a shared tone
 * voicing.
 */
#include "fxDistortionVelst.h"

#include "DriveVoicings.h"

namespace DSPLib
{
namespace
{
    // Must stay in Parameter order: a swap would silently make one knob do another's job.
    constexpr DriveRole kRoles[] { DriveRole::level, DriveRole::tone, DriveRole::drive };
    constexpr DrivePedalDesign kDesign {
        fxDistortionVelst::kParameters, kRoles,
        DriveChainSettings {}.withInputHighpass (720.0f).withPostLowpass (1723.0f),
        &kStandardToneVoicing, DriveEnding {}
    };
} // namespace

fxDistortionVelst::fxDistortionVelst() : DrivePedal (kDesign)
{
    onSampleRateChanged();
    applyDefaults();
}
} // namespace DSPLib
