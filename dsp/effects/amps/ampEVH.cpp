#include "ampEVH.h"

namespace DSPLib
{
namespace
{
    using namespace AmpPanelRows;

    constexpr AmpRow kRows[ampEVH::kNumParameters] {
        knobRow (L"Pre Gain", AmpControl::gain),
        knobRow (L"Low", AmpControl::bass),
        knobRow (L"Mid", AmpControl::middle),
        knobRow (L"High", AmpControl::treble),
        knobRow (L"Presence", AmpControl::presence),
        knobRow (L"Resonance", AmpControl::depth),
        knobRow (L"Post Gain", AmpControl::master),
    };
    constexpr AmpPanel kPanel (kRows);

    // Four cascaded triode stages with tight coupling between them and the treble-cap stack after the
    // last, four large beam tetrodes in push-pull with negative feedback that the presence and
    // resonance controls loosen at the top and the bottom, on a silicon supply: saturated and
    // tight-bottomed even at noon.
    constexpr AmpVoicing kVoicing = AmpVoicing()
                                        .tubes (PreampDevice::tube12AX7, 4)
                                        .gain (-6.0f, 48.0f)
                                        .stageGain (13.0f)
                                        .interStage (160.0f, 6000.0f)
                                        .operatingPoint (0.13f)
                                        .passiveStack (StackType::evh3)
                                        .powerStage (PowerDevice::tube6L6)
                                        .drive (-3.0f)
                                        .feedback (0.5f)
                                        .sag (0.1f)
                                        .presence (3800.0f, 12.0f)
                                        .depth (85.0f, 12.0f)
                                        .trim (-7.1f);
} // namespace

ampEVH::ampEVH() : VoicedAmp (kPanel, kVoicing) {}
} // namespace DSPLib
