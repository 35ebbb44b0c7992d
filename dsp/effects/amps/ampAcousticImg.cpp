#include "ampAcousticImg.h"

namespace DSPLib
{
namespace
{
    using namespace AmpPanelRows;

    constexpr AmpRow kRows[ampAcousticImg::kNumParameters] {
        knobRow (L"Volume", AmpControl::gain),
        eqRow (L"Bass", AmpControl::bass),
        eqRow (L"Middle", AmpControl::middle),
        eqRow (L"Treble", AmpControl::treble),
        knobRow (L"Body", AmpControl::body, 0.5f),
        knobRow (L"Air", AmpControl::presence, 0.6f),
        levelRow (L"Level"),
    };
    constexpr AmpPanel kPanel (kRows);

    // A clean op-amp stage, active shelves and a mid band flat at noon, a body control that adds the
    // resonance of a wooden top in the low mids (a little of it by default) and an air band, into a
    // flat solid-state output stage: a pickup made to sound more like the instrument, still uncoloured
    // through the mids.
    constexpr AmpVoicing kVoicing = AmpVoicing()
                                        .tubes (PreampDevice::solidState, 1)
                                        .gain (-18.0f, 48.0f)
                                        .inputHighPass (40.0f)
                                        .activeEq (100.0f, 700.0f, 0.7f, 4500.0f)
                                        .body (200.0f, 8.0f)
                                        .powerStage (PowerDevice::solidState)
                                        .drive (0.0f)
                                        .feedback (1.0f)
                                        .presence (7000.0f, 10.0f)
                                        .topRolloff (14000.0f)
                                        .lowCut (30.0f)
                                        .trim (11.7f);
} // namespace

ampAcousticImg::ampAcousticImg() : VoicedAmp (kPanel, kVoicing) {}
} // namespace DSPLib
