#include "ampB15.h"

namespace DSPLib
{
namespace
{
    using namespace AmpPanelRows;

    constexpr AmpRow kRows[ampB15::kNumParameters] {
        knobRow (L"Volume", AmpControl::gain),
        knobRow (L"Bass", AmpControl::bass),
        knobRow (L"Treble", AmpControl::treble),
        switchRow (L"Bright", AmpControl::bright, brightText),
    };
    constexpr AmpPanel kPanel (kRows);

    // Two low-gain octal-style triode stages and a passive bass and treble stack with a fixed middle,
    // two large beam tetrodes in push-pull with negative feedback on a tube rectifier that gives a
    // little under a note, into a closed box with one fifteen whose tuned baffle holds up the
    // bottom octave: round and warm, clean at noon.
    constexpr AmpVoicing kVoicing = AmpVoicing()
                                        .tubes (PreampDevice::tube12AU7, 2)
                                        .gain (-6.0f, 36.0f)
                                        .stageGain (8.0f)
                                        .interStage (10.0f, 8000.0f)
                                        .inputHighPass (10.0f)
                                        .bright (3500.0f, 6.0f)
                                        .passiveStack (StackType::bassman59, 1)
                                        .fixedKnobs (0.5f, 0.6f, 0.5f)
                                        .powerStage (PowerDevice::tube6L6)
                                        .drive (-8.0f)
                                        .feedback (0.4f)
                                        .sag (0.3f, 0.15f, 15.0f, 200.0f)
                                        .depth (55.0f, 10.0f)
                                        .topRolloff (5000.0f)
                                        .voice (55.0f, 6.0f, 0.9f)
                                        .lowCut (8.0f)
                                        .cabinet (35)
                                        .trim (-11.4f);
} // namespace

ampB15::ampB15() : VoicedAmp (kPanel, kVoicing) {}
} // namespace DSPLib
