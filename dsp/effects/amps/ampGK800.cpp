#include "ampGK800.h"

namespace DSPLib
{
namespace
{
    using namespace AmpPanelRows;

    constexpr AmpRow kRows[ampGK800::kNumParameters] {
        knobRow (L"Volume", AmpControl::gain),
        knobRow (L"Boost", AmpControl::distortion, 0.0f),
        eqRow (L"Bass", AmpControl::bass),
        eqRow (L"Lo Mid", AmpControl::middle),
        eqRow (L"Hi Mid", AmpControl::upperMiddle),
        eqRow (L"Treble", AmpControl::treble),
        knobRow (L"Contour", AmpControl::contour, 0.3f),
        knobRow (L"Master", AmpControl::master),
    };
    constexpr AmpPanel kPanel (kRows);

    // All transistors: a preamp stage whose boost drives it into a soft clip for grit, an active
    // four-band EQ with two mid bands, a contour that scoops the mids, and a solid-state output stage
    // held flat by its feedback: a tight, punchy, clean low end with a bright top.
    constexpr AmpVoicing kVoicing = AmpVoicing()
                                        .tubes (PreampDevice::solidState, 2)
                                        .gain (-16.0f, 40.0f)
                                        .stageGain (4.0f)
                                        .inputHighPass (25.0f)
                                        .distortion (30.0f)
                                        .activeEq (60.0f, 250.0f, 0.9f, 4500.0f, 1)
                                        .upperMiddle (1500.0f, 0.9f)
                                        .contour (600.0f, -14.0f)
                                        .powerStage (PowerDevice::solidState)
                                        .drive (-2.0f)
                                        .feedback (1.0f)
                                        .lowCut (8.0f)
                                        .voice (3500.0f, 4.0f, 0.8f)
                                        .trim (9.6f);
} // namespace

ampGK800::ampGK800() : VoicedAmp (kPanel, kVoicing) {}
} // namespace DSPLib
