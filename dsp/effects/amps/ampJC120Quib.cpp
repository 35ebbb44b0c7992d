#include "ampJC120Quib.h"

namespace DSPLib
{
namespace
{
    using namespace AmpPanelRows;

    constexpr AmpRow kRows[ampJC120Quib::kNumParameters] {
        knobRow (L"Volume", AmpControl::gain),
        eqRow (L"Treble", AmpControl::treble),
        eqRow (L"Middle", AmpControl::middle),
        eqRow (L"Bass", AmpControl::bass),
        knobRow (L"Distortion", AmpControl::distortion, 0.0f),
    };
    constexpr AmpPanel kPanel (kRows);

    // The transistor combo heard from further back, with the built-in distortion in its panel: one
    // clean transistor stage whose distortion control drives it into a hard clip, an active EQ with a
    // lower middle, and a flat solid-state output stage into two open-backed twelves miked at a
    // distance. Clean while the distortion is down.
    constexpr AmpVoicing kVoicing = AmpVoicing()
                                        .tubes (PreampDevice::solidState, 1)
                                        .gain (-18.0f, 56.0f)
                                        .distortion (36.0f)
                                        .activeEq (100.0f, 600.0f, 0.7f, 4000.0f)
                                        .powerStage (PowerDevice::solidState)
                                        .drive (-2.0f)
                                        .feedback (1.0f)
                                        .cabinet (39)
                                        .trim (6.1f);
} // namespace

ampJC120Quib::ampJC120Quib() : VoicedAmp (kPanel, kVoicing) {}
} // namespace DSPLib
