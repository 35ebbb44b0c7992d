#include "ampGK700.h"

namespace DSPLib
{
namespace
{
    using namespace AmpPanelRows;

    constexpr AmpRow kRows[ampGK700::kNumParameters] {
        knobRow (L"Volume", AmpControl::gain),
        eqRow (L"Bass", AmpControl::bass),
        eqRow (L"Lo Mid", AmpControl::middle),
        eqRow (L"Hi Mid", AmpControl::upperMiddle),
        eqRow (L"Treble", AmpControl::treble),
        knobRow (L"Contour", AmpControl::contour, 0.5f),
        knobRow (L"Master", AmpControl::master),
    };
    constexpr AmpPanel kPanel (kRows);

    // All transistors: a clean preamp stage, an active four-band EQ with a lower pair of mid bands
    // than its bigger brother, a contour that scoops the low mids and is halfway in by default, and a
    // solid-state output stage held flat by its feedback: a hi-fi, scooped bass sound.
    constexpr AmpVoicing kVoicing = AmpVoicing()
                                        .tubes (PreampDevice::solidState, 1)
                                        .gain (-14.0f, 44.0f)
                                        .inputHighPass (15.0f)
                                        .activeEq (50.0f, 300.0f, 0.8f, 5000.0f)
                                        .upperMiddle (1200.0f, 0.8f)
                                        .contour (450.0f, -12.0f)
                                        .powerStage (PowerDevice::solidState)
                                        .drive (-2.0f)
                                        .feedback (1.0f)
                                        .lowCut (8.0f)
                                        .voice (6000.0f, 3.0f, 0.7f)
                                        .trim (11.8f);
} // namespace

ampGK700::ampGK700() : VoicedAmp (kPanel, kVoicing) {}
} // namespace DSPLib
