/*
 * Sets up the plainest drive on DrivePedal, with two knobs and a wide band from 200 to 3000 Hz.
 */
#include "fxRMSpitfire.h"

namespace DSPLib
{
namespace
{
    constexpr DriveRole kRoles[] { DriveRole::drive, DriveRole::level };
    // The voicing pointer is null because no knob has the tone role.
    constexpr DrivePedalDesign kDesign {
        fxRMSpitfire::kParameters, kRoles,
        DriveChainSettings {}
            .withDrive (DriveLaw::taper3)
            .withInputHighpass (200.0f)
            
            .withCurveGains (2.0f)
            .withPostLowpass (3000.0f),
        nullptr, DriveEnding {}
    };
} // namespace

fxRMSpitfire::fxRMSpitfire() : DrivePedal (kDesign)
{
    onSampleRateChanged();
    applyDefaults();
}
} // namespace DSPLib
