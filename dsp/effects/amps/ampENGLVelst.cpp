#include "ampENGLVelst.h"

namespace DSPLib
{
namespace
{
    using namespace AmpPanelRows;

    constexpr AmpRow kRows[ampENGLVelst::kNumParameters] {
        knobRow (L"Gain", AmpControl::gain),
        knobRow (L"Bass", AmpControl::bass),
        knobRow (L"Middle", AmpControl::middle),
        knobRow (L"Treble", AmpControl::treble),
        knobRow (L"Presence", AmpControl::presence),
        knobRow (L"Master", AmpControl::master),
    };
    constexpr AmpPanel kPanel (kRows);

    // The family's heaviest voice: four triode stages with the treble-cap stack after the second,
    // four very large beam tetrodes in push-pull with little negative feedback and a stiff supply, a
    // high presence: an aggressive, scooped saturation with a hard low end.
    constexpr AmpVoicing kVoicing = AmpVoicing()
                                        .tubes (PreampDevice::tube12AX7, 4)
                                        .gain (-6.0f, 48.0f)
                                        .stageGain (12.0f)
                                        .interStage (180.0f, 8000.0f)
                                        .operatingPoint (0.12f)
                                        .passiveStack (StackType::fire625, 2)
                                        .fixedKnobs (0.5f, 0.5f, 0.5f)
                                        .powerStage (PowerDevice::tube6L6, true, 0.3f)
                                        .drive (-2.0f)
                                        .feedback (0.3f)
                                        .sag (0.04f)
                                        .presence (5500.0f, 12.0f)
                                        .trim (-8.6f);
} // namespace

ampENGLVelst::ampENGLVelst() : VoicedAmp (kPanel, kVoicing) {}
} // namespace DSPLib
