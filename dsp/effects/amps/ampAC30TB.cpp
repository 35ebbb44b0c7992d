#include "ampAC30TB.h"

namespace DSPLib
{
namespace
{
    using namespace AmpPanelRows;

    constexpr AmpRow kRows[ampAC30TB::kNumParameters] {
        knobRow (L"Volume", AmpControl::gain),
        knobRow (L"Treble", AmpControl::treble),
        knobRow (L"Bass", AmpControl::bass),
        knobRow (L"Cut", AmpControl::cut),
        knobRow (L"Master", AmpControl::master),
        switchRow (L"Bright", AmpControl::bright, brightText),
    };
    constexpr AmpPanel kPanel (kRows);

    // The boost channel: three triode stages, a cathode follower and the treble-cap stack with its
    // fixed middle; a long-tailed phase inverter and four small pentodes in push-pull, cathode biased
    // hot and without negative feedback, so the power stage chimes and compresses early; the cut takes
    // treble off in the phase inverter. Two open-backed twelves.
    constexpr AmpVoicing kVoicing = AmpVoicing()
                                        .tubes (PreampDevice::tube12AX7, 3)
                                        .gain (-14.0f, 40.0f)
                                        .stageGain (10.0f)
                                        .interStage (50.0f, 11000.0f)
                                        .bright (3200.0f, 6.0f)
                                        .passiveStack (StackType::ac30tb)
                                        .fixedKnobs (0.5f, 0.4f, 0.5f)
                                        .powerStage (PowerDevice::tubeEL84, true, 0.1f)
                                        .drive (4.0f, 30.0f)
                                        .feedback (0.0f)
                                        .sag (0.35f)
                                        .cut (1200.0f)
                                        .cabinet (7)
                                        .trim (-14.6f);
} // namespace

ampAC30TB::ampAC30TB() : VoicedAmp (kPanel, kVoicing) {}
} // namespace DSPLib
