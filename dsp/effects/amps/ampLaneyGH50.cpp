#include "ampLaneyGH50.h"

namespace DSPLib
{
namespace
{
    using namespace AmpPanelRows;

    constexpr AmpRow kRows[ampLaneyGH50::kNumParameters] {
        knobRow (L"Gain", AmpControl::gain),
        knobRow (L"Bass", AmpControl::bass),
        knobRow (L"Middle", AmpControl::middle),
        knobRow (L"Treble", AmpControl::treble),
        knobRow (L"Presence", AmpControl::presence),
        knobRow (L"Volume", AmpControl::master),
        knobRow (L"Pre Boost", AmpControl::distortion, 0.0f),
    };
    constexpr AmpPanel kPanel (kRows);

    // Three cascaded triode stages and a cathode follower into the treble-cap stack, a pre boost that
    // drives the first stage harder, a push-pull pair of large pentodes with negative feedback and
    // presence on a silicon supply: an open, midrange-rich crunch that the boost turns into a lead.
    constexpr AmpVoicing kVoicing = AmpVoicing()
                                        .tubes (PreampDevice::tube12AX7, 3)
                                        .gain (-12.0f, 44.0f)
                                        .stageGain (13.0f)
                                        .interStage (60.0f, 10000.0f)
                                        .operatingPoint (0.14f)
                                        .distortion (18.0f)
                                        .passiveStack (StackType::jcm800)
                                        .fixedKnobs (0.5f, 0.5f, 0.5f)
                                        .powerStage (PowerDevice::tubeEL34, true, 0.22f)
                                        .drive (-2.0f)
                                        .feedback (0.45f)
                                        .sag (0.12f)
                                        .presence (2500.0f, 10.0f)
                                        .trim (-7.4f);
} // namespace

ampLaneyGH50::ampLaneyGH50() : VoicedAmp (kPanel, kVoicing) {}
} // namespace DSPLib
