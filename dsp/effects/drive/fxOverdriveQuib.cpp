/*
 * Sets up a mixable overdrive on DrivePedal, keeping the clipped band between 250 and 1750 Hz.
 */
#include "fxOverdriveQuib.h"

#include "DriveVoicings.h"

namespace DSPLib
{
namespace
{
    constexpr DriveRole kRoles[] { DriveRole::drive, DriveRole::tone, DriveRole::mix };
    // The mix role in kRoles needs withMix(), and withoutLevel() fits the absence of a level knob.
    constexpr DrivePedalDesign kDesign {
        fxOverdriveQuib::kParameters, kRoles,
        DriveChainSettings {}.withInputHighpass (250.0f).withPostLowpass (1750.0f),
        &kStandardToneVoicing, DriveEnding {}.withMix().withoutLevel()
    };
} // namespace

fxOverdriveQuib::fxOverdriveQuib() : DrivePedal (kDesign)
{
    onSampleRateChanged();
    applyDefaults();
}
} // namespace DSPLib
