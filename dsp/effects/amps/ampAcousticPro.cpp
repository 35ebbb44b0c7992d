#include "ampAcousticPro.h"

namespace DSPLib
{
namespace
{
    using namespace AmpPanelRows;

    constexpr AmpRow kRows[ampAcousticPro::kNumParameters] {
        knobRow (L"Volume", AmpControl::gain),
        eqRow (L"Bass", AmpControl::bass),
        eqRow (L"Middle", AmpControl::middle),
        eqRow (L"Treble", AmpControl::treble),
        knobRow (L"Presence", AmpControl::presence),
        knobRow (L"Master", AmpControl::master),
    };
    constexpr AmpPanel kPanel (kRows);

    // Two op-amp stages of wide headroom, active shelves and a mid band that are flat at noon, a
    // master before a solid-state output stage held flat by its feedback, into a larger full-range
    // box with a tweeter, whose gentle, wide dip in the middle keeps a strummed chord from boxiness:
    // a pickup's sound, deeper and wider-ranging than the small one.
    constexpr AmpVoicing kVoicing = AmpVoicing()
                                        .tubes (PreampDevice::solidState, 2)
                                        .gain (-20.0f, 48.0f)
                                        .stageGain (0.0f)
                                        .interStage (10.0f, 40000.0f)
                                        .inputHighPass (30.0f)
                                        .activeEq (90.0f, 1000.0f, 0.6f, 6000.0f)
                                        .powerStage (PowerDevice::solidState)
                                        .drive (0.0f, 24.0f)
                                        .feedback (1.0f)
                                        .presence (8000.0f, 10.0f)
                                        .voice (600.0f, -3.5f, 0.6f)
                                        .topRolloff (16000.0f)
                                        .lowCut (25.0f)
                                        .trim (15.7f);
} // namespace

ampAcousticPro::ampAcousticPro() : VoicedAmp (kPanel, kVoicing) {}
} // namespace DSPLib
