/*
 * Builds a drive whose lows are cut ahead of the clipper by two fixed filters in
 * EmphasisDrivePedal, and whose treble shelf runs in afterChain.
 */
#include "fxKlonCentaur.h"

namespace DSPLib
{
namespace
{
    constexpr DriveRole kRoles[] { DriveRole::drive, DriveRole::own, DriveRole::level };
    constexpr DrivePedalDesign kDesign {
        fxKlonCentaur::kParameters, kRoles,
        DriveChainSettings {}
            .withDrive (DriveLaw::taper3)
            
            .withCurveGains (2.0f, 0.5f)
            .withDcBlocker (20.0f)
            .withPostLowpass (1200.0f),
        nullptr, DriveEnding {}
    };
    constexpr KnobFilterDesign kHighpass { KnobFilterShape::highpass, 150.0f, 0.7f, 0.0f, 0.0f, true };
    constexpr KnobFilterDesign kPreShelf { KnobFilterShape::lowShelf, 1000.0f, 4.0f, -8.0f, 0.0f, true };
    // Gain is -8 dB plus 16 dB times the knob: the default 0.6 gives +1.6 dB, and 0.5 is flat.
    constexpr KnobFilterDesign kTrebleShelf { KnobFilterShape::highShelf, 1000.0f, 4.0f, -8.0f, 16.0f, true };
} // namespace

fxKlonCentaur::fxKlonCentaur() : EmphasisDrivePedal (kDesign, kHighpass, kPreShelf), trebleShelf (kTrebleShelf)
{
    // Called in this body because virtual calls from a base constructor would not reach this
    // class's overrides, and trebleShelf would not exist yet.
    onSampleRateChanged();
    applyDefaults();
}

void fxKlonCentaur::applyOwnParameter (int32_t index, float value)
{
    if (index == kTreble)
        trebleShelf.setKnob (value, getSampleRate());
}

void fxKlonCentaur::resetOwnFilters()
{
    // The base call is needed to clear the two emphasis filters as well.
    EmphasisDrivePedal::resetOwnFilters();
    trebleShelf.reset();
}
} // namespace DSPLib
