#include "ampENGL.h"

namespace DSPLib
{
namespace
{
    using namespace AmpPanelRows;

    constexpr AmpRow kRows[ampENGL::kNumParameters] {
        knobRow (L"Gain", AmpControl::gain),
        knobRow (L"Bass", AmpControl::bass),
        knobRow (L"Middle", AmpControl::middle),
        knobRow (L"Treble", AmpControl::treble),
        knobRow (L"Presence", AmpControl::presence),
        knobRow (L"Master", AmpControl::master),
    };
    constexpr AmpPanel kPanel (kRows);

    // Four triode stages, very tightly coupled, with the cathode-follower-driven treble-cap stack after
    // the last, four large beam tetrodes in push-pull with negative feedback and presence on a silicon
    // supply: a precise, fast high gain with a firm bottom.
    constexpr AmpVoicing kVoicing = AmpVoicing()
                                        .tubes (PreampDevice::tube12AX7, 4)
                                        .gain (-4.0f, 48.0f)
                                        .stageGain (13.0f)
                                        .interStage (150.0f, 6500.0f)
                                        .operatingPoint (0.1f)
                                        .passiveStack (StackType::fire625)
                                        .powerStage (PowerDevice::tube6L6)
                                        .drive (-4.0f)
                                        .feedback (0.5f)
                                        .sag (0.08f)
                                        .presence (4000.0f, 12.0f)
                                        .trim (-7.8f);
} // namespace

ampENGL::ampENGL() : VoicedAmp (kPanel, kVoicing) {}
} // namespace DSPLib
