/*
 * Supplies the constants for the asymmetric fuzz variant; the knobs and roles are those
 * TracedFuzzPedal shares with fxBigMuff.
 */
#include "fxHarmonixBigMuff.h"

#include "DriveVoicings.h"

namespace DSPLib
{
namespace
{
    // No curve gains are given, so this clipper runs at the default ones, unlike the doubled curve
    // of fxBigMuff.
    constexpr DrivePedalDesign kDesign {
        TracedFuzzPedal::kParameters, TracedFuzzPedal::kRoles,
        DriveChainSettings {}
            .withDrive (DriveLaw::taper3)
            .withInputHighpass (100.0f)
            .withPreLowpass (1500.0f)
            
            .withClipper (Clipper::asymmetricFuzz)
            .withPostLowpass (2000.0f)
            .withFinalLowpass (3100.0f),
        &kMuffToneVoicing, DriveEnding {}
    };
} // namespace

fxHarmonixBigMuff::fxHarmonixBigMuff() : TracedFuzzPedal (kDesign) {}
} // namespace DSPLib
