#include "ampDrZ.h"

namespace DSPLib
{
namespace
{
    using namespace AmpPanelRows;

    constexpr AmpRow kRows[ampDrZ::kNumParameters] {
        knobRow (L"Volume", AmpControl::gain),
        knobRow (L"Bass", AmpControl::bass),
        knobRow (L"Treble", AmpControl::treble),
    };
    constexpr AmpPanel kPanel (kRows);

    // A high-gain pentode front end (one stage that does the work of two), the treble-cap stack with a
    // fixed middle, and a push-pull pair of large beam tetrodes with only a little negative feedback
    // on a tube rectifier: no master, so the volume drives everything into a dynamic crunch.
    constexpr AmpVoicing kVoicing = AmpVoicing()
                                        .tubes (PreampDevice::tube12AX7, 2)
                                        .gain (-4.0f, 40.0f)
                                        .stageGain (18.0f)
                                        .interStage (45.0f, 11000.0f)
                                        .bright (3000.0f, 4.0f, true)
                                        .operatingPoint (0.09f)
                                        .passiveStack (StackType::route66)
                                        .fixedKnobs (0.5f, 0.5f, 0.5f)
                                        .powerStage (PowerDevice::tube6L6, true, 0.18f)
                                        .drive (-2.0f)
                                        .feedback (0.2f)
                                        .sag (0.35f)
                                        .trim (-9.4f);
} // namespace

ampDrZ::ampDrZ() : VoicedAmp (kPanel, kVoicing) {}
} // namespace DSPLib
