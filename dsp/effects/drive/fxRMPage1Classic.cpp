/*
 * Sets up a drive, tone and level pedal on DrivePedal with a narrow 500 to 1000 Hz band around the
 * curve.
 */
#include "fxRMPage1Classic.h"

#include "DriveVoicings.h"

namespace DSPLib
{
namespace
{
    constexpr DriveRole kRoles[] { DriveRole::drive, DriveRole::tone, DriveRole::level };
    // The single curve gain doubles the curve's input only: 0.1 arrives as 0.2.
    constexpr DrivePedalDesign kDesign {
        fxRMPage1Classic::kParameters, kRoles,
        DriveChainSettings {}.withInputHighpass (500.0f).withCurveGains (2.0f).withPostLowpass (1000.0f),
        &kStandardToneVoicing, DriveEnding {}
    };
} // namespace

fxRMPage1Classic::fxRMPage1Classic() : DrivePedal (kDesign)
{
    onSampleRateChanged();
    applyDefaults();
}
} // namespace DSPLib
