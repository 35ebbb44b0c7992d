/*
 * Describes the pedal as constant data and leaves the processing to its base.
 */
#include "FourKnobDrive.h"

#include "DriveVoicings.h"

namespace DSPLib
{
namespace
{
    // Indexed by parameter number, so the order must follow the Parameter enum.
    constexpr DriveRole kRoles[] { DriveRole::drive, DriveRole::tone, DriveRole::mix, DriveRole::level };
    constexpr DrivePedalDesign kDesign {
        FourKnobDrive::kParameters, kRoles,
        DriveChainSettings {}.withInputHighpass (720.0f).withPostLowpass (723.0f),
        &kStandardToneVoicing, DriveEnding {}.withMix()
    };
} // namespace

FourKnobDrive::FourKnobDrive() : DrivePedal (kDesign)
{
    onSampleRateChanged();
    applyDefaults();
}
} // namespace DSPLib
