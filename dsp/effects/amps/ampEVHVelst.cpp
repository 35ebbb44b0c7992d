#include "ampEVHVelst.h"

namespace DSPLib
{
namespace
{
    using namespace AmpPanelRows;

    constexpr AmpRow kRows[ampEVHVelst::kNumParameters] {
        knobRow (L"Gain", AmpControl::gain),
        knobRow (L"Low", AmpControl::bass),
        knobRow (L"Mid", AmpControl::middle),
        knobRow (L"High", AmpControl::treble),
        knobRow (L"Presence", AmpControl::presence),
        knobRow (L"Resonance", AmpControl::depth),
        knobRow (L"Volume", AmpControl::master),
    };
    constexpr AmpPanel kPanel (kRows);

    // The later version of the pre- and post-gain head: four triode stages with the treble-cap stack before
    // the last one, four large pentodes in push-pull with negative feedback that presence and resonance
    // loosen, on a silicon supply: a looser, more midrange-forward saturation than the tetrode one.
    constexpr AmpVoicing kVoicing = AmpVoicing()
                                        .tubes (PreampDevice::tube12AX7, 4)
                                        .gain (-4.0f, 46.0f)
                                        .stageGain (12.0f)
                                        .interStage (110.0f, 5000.0f)
                                        .operatingPoint (0.15f)
                                        .passiveStack (StackType::evh3, 3)
                                        .powerStage (PowerDevice::tubeEL34, true, 0.25f)
                                        .drive (-2.0f)
                                        .feedback (0.4f)
                                        .sag (0.15f)
                                        .presence (3000.0f, 12.0f)
                                        .depth (110.0f, 12.0f)
                                        .trim (-9.5f);
} // namespace

ampEVHVelst::ampEVHVelst() : VoicedAmp (kPanel, kVoicing) {}
} // namespace DSPLib
