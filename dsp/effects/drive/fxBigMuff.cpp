/*
 * Supplies the constants for the guitar fuzz and takes its knobs, roles and processing from
 * TracedFuzzPedal.
 */
#include "fxBigMuff.h"

#include "DriveVoicings.h"

namespace DSPLib
{
namespace
{
    // The second curve gain doubles the height after the curve, while the first, 1.0, leaves its
    // input unscaled.
    constexpr DrivePedalDesign kDesign {
        TracedFuzzPedal::kParameters, TracedFuzzPedal::kRoles,
        DriveChainSettings {}
            .withDrive (DriveLaw::taper3)
            .withInputHighpass (20.0f)
            .withPreLowpass (1500.0f)
            .withCurveGains (1.0f, 2.0f)
            .withPostLowpass (2000.0f)
            .withFinalLowpass (3100.0f),
        &kMuffToneVoicing, DriveEnding {}
    };
} // namespace

fxBigMuff::fxBigMuff() : TracedFuzzPedal (kDesign) {}
} // namespace DSPLib
