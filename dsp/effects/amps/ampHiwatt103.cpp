#include "ampHiwatt103.h"

namespace DSPLib
{
namespace
{
    using namespace AmpPanelRows;

    constexpr AmpRow kRows[ampHiwatt103::kNumParameters] {
        knobRow (L"Normal Volume", AmpControl::secondVolume, 0.3f),
        knobRow (L"Brilliant Volume", AmpControl::gain),
        knobRow (L"Bass", AmpControl::bass),
        knobRow (L"Treble", AmpControl::treble),
        knobRow (L"Middle", AmpControl::middle),
        knobRow (L"Presence", AmpControl::presence),
        knobRow (L"Master", AmpControl::master),
    };
    constexpr AmpPanel kPanel (kRows);

    // Two jumpered inputs (the brilliant one with its treble bypass), two triode stages and the
    // two-branch tone network with its recovery stage, a long-tailed phase inverter and four large
    // pentodes in push-pull with firm negative feedback on a stiff supply: loud, full and clean at noon,
    // a hard-edged breakup only when pushed.
    constexpr AmpVoicing kVoicing = AmpVoicing()
                                        .tubes (PreampDevice::tube12AX7, 2)
                                        .gain (-22.0f, 44.0f)
                                        .stageGain (8.0f)
                                        .interStage (30.0f, 13000.0f)
                                        .bright (2200.0f, 6.0f, true)
                                        .passiveStack (StackType::dr103)
                                        .powerStage (PowerDevice::tubeEL34)
                                        .drive (-12.0f)
                                        .feedback (0.7f)
                                        .sag (0.04f)
                                        .presence (3000.0f, 10.0f)
                                        .trim (26.0f);
} // namespace

ampHiwatt103::ampHiwatt103() : VoicedAmp (kPanel, kVoicing) {}
} // namespace DSPLib
