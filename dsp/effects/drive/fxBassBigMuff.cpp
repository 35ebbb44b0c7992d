/*
 * Builds the bass fuzz from one constant design that DrivePedal runs; this class adds no
 * processing of its own.
 */
#include "fxBassBigMuff.h"

#include "DriveVoicings.h"

namespace DSPLib
{
namespace
{
    // Entries follow the Parameter enum, so index 2 (kMix) gets the mix role; withoutLevel()
    // matches, as no knob here has a level role.
    constexpr DriveRole kRoles[] { DriveRole::drive, DriveRole::tone, DriveRole::mix };
    constexpr DrivePedalDesign kDesign {
        fxBassBigMuff::kParameters, kRoles,
        DriveChainSettings {}
            .withInputHighpass (250.0f)
            .withPreLowpass (1500.0f)
            .withPostLowpass (2000.0f)
            .withFinalLowpass (3100.0f),
        &kMuffToneVoicing, DriveEnding {}.withMix().withoutLevel()
    };
} // namespace

fxBassBigMuff::fxBassBigMuff() : DrivePedal (kDesign)
{
    onSampleRateChanged();
    applyDefaults();
}
} // namespace DSPLib
