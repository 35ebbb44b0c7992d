/*
 * Joins a second low shelf to a drive pedal whose base already filters ahead of the clipper. Each
 * override calls the base version first and then does the same for postShelf, so both shelves
 * follow a rate change and a reset together.
 */
#include "FxDsOne.h"

#include "DriveVoicings.h"

namespace DSPLib
{
namespace
{
    constexpr DriveRole kRoles[] { DriveRole::level, DriveRole::tone, DriveRole::drive };
    constexpr DrivePedalDesign kDesign {
        FxDsOne::kParameters, kRoles,
        DriveChainSettings {}.withCurveGains (1.75f).withPostLowpass (1050.0f),
        &kStandardToneVoicing, DriveEnding {}
    };
    constexpr KnobFilterDesign kHighpass { KnobFilterShape::highpass, 350.0f, 0.7f, 0.0f };
    constexpr KnobFilterDesign kPreShelf { KnobFilterShape::lowShelf, 250.0f, 4.0f, -6.0f };
    // Mirrors kPreShelf: the lows enter the clipper 6 dB down and leave 6 dB up, for a net 0 dB.
    constexpr KnobFilterDesign kPostShelf { KnobFilterShape::lowShelf, 250.0f, 4.0f, 6.0f };
} // namespace

FxDsOne::FxDsOne() : EmphasisDrivePedal (kDesign, kHighpass, kPreShelf), postShelf (kPostShelf)
{
    // Called here because virtual calls made inside a base constructor cannot reach this class's
    // overrides.
    onSampleRateChanged();
    applyDefaults();
}

void FxDsOne::designForRate (float sampleRate)
{
    EmphasisDrivePedal::designForRate (sampleRate);
    postShelf.design (sampleRate);
}

void FxDsOne::resetOwnFilters()
{
    EmphasisDrivePedal::resetOwnFilters();
    postShelf.reset();
}
} // namespace DSPLib
