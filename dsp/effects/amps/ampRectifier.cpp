#include "ampRectifier.h"

namespace DSPLib
{
namespace
{
    using namespace AmpPanelRows;

    std::wstring rectifierText (float x) { return x > 0.5f ? L"Rectifier: Tube" : L"Rectifier: Silicon"; }

    constexpr AmpRow kRows[ampRectifier::kNumParameters] {
        knobRow (L"Gain", AmpControl::gain),
        knobRow (L"Treble", AmpControl::treble),
        knobRow (L"Middle", AmpControl::middle),
        knobRow (L"Bass", AmpControl::bass),
        knobRow (L"Presence", AmpControl::presence),
        knobRow (L"Master", AmpControl::master),
        switchRow (L"Rectifier", AmpControl::rectifier, rectifierText),
    };
    constexpr AmpPanel kPanel (kRows);

    // Four cascaded triode stages with the plate-driven stack after the third, so the last stage
    // clips what the stack has shaped; four large beam tetrodes in push-pull with moderate
    // feedback. The switch chooses tube rectifiers, whose supply sags under a chord, or silicon
    // diodes, which hold it stiff.
    constexpr AmpVoicing kVoicing = AmpVoicing()
                                        .tubes (PreampDevice::tube12AX7, 4)
                                        .gain (-6.0f, 50.0f)
                                        .stageGain (12.0f)
                                        .interStage (120.0f, 7000.0f)
                                        .operatingPoint (0.14f)
                                        .passiveStack (StackType::rect2, 3)
                                        .powerStage (PowerDevice::tube6L6)
                                        .drive (-2.0f)
                                        .feedback (0.45f)
                                        .sag (0.6f, 0.12f, 10.0f, 150.0f)
                                        .presence (3500.0f, 14.0f)
                                        .trim (-10.2f);
} // namespace

ampRectifier::ampRectifier() : VoicedAmp (kPanel, kVoicing) {}
} // namespace DSPLib
