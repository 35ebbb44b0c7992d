#include "ampJC120.h"

namespace DSPLib
{
namespace
{
    using namespace AmpPanelRows;

    constexpr AmpRow kRows[ampJC120::kNumParameters] {
        knobRow (L"Volume", AmpControl::gain),
        eqRow (L"Treble", AmpControl::treble),
        eqRow (L"Middle", AmpControl::middle),
        eqRow (L"Bass", AmpControl::bass),
        switchRow (L"Bright", AmpControl::bright, brightText),
    };
    constexpr AmpPanel kPanel (kRows);

    // All transistors: two low-gain preamp stages with a lot of headroom, an active three-band EQ and
    // a solid-state output stage held flat by its feedback, into two open-backed twelves. No tube
    // compression: it stays clean and hard-edged until the volume is near its end, and then clips
    // abruptly. The bright switch lifts the top octave.
    constexpr AmpVoicing kVoicing = AmpVoicing()
                                        .tubes (PreampDevice::solidState, 2)
                                        .gain (-20.0f, 60.0f)
                                        .stageGain (6.0f)
                                        .bright (4500.0f, 6.0f)
                                        .activeEq (120.0f, 900.0f, 0.6f, 3500.0f)
                                        .powerStage (PowerDevice::solidState)
                                        .drive (-4.0f)
                                        .feedback (1.0f)
                                        .cabinet (17)
                                        .trim (2.7f);
} // namespace

ampJC120::ampJC120() : VoicedAmp (kPanel, kVoicing) {}
} // namespace DSPLib
