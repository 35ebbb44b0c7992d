/*
 * Defines a pedal wholly by constant data: the base runs the chain, and with no parameter of its
 * own this class overrides no hook.
 */
#include "FxTS9.h"

#include "DriveVoicings.h"

namespace DSPLib
{
namespace
{
    // Same order as FxTS9::Parameter, because a role belongs to the parameter at its index.
    constexpr DriveRole kRoles[] { DriveRole::drive, DriveRole::tone, DriveRole::level };
    constexpr DrivePedalDesign kDesign {
        FxTS9::kParameters, kRoles,
        DriveChainSettings {}
            .withDrive (DriveLaw::floorTaper3)
            .withInputHighpass (720.0f)
            
            .withCurveGains (2.0f)
            .withPostLowpass (723.0f),
        &kStandardToneVoicing, DriveEnding {}.withLevelKnobScale (1.2f)
    };
} // namespace

FxTS9::FxTS9() : DrivePedal (kDesign)
{
    onSampleRateChanged();
    applyDefaults();
}
} // namespace DSPLib
