#include "ampRectifierBrenn.h"

namespace DSPLib
{
namespace
{
    using namespace AmpPanelRows;

    std::wstring modeText (float x) { return x > 0.5f ? L"Mode: Modern" : L"Mode: Vintage"; }
    std::wstring rectifierText (float x) { return x > 0.5f ? L"Rectifier: Tube" : L"Rectifier: Silicon"; }

    constexpr AmpRow kRows[ampRectifierBrenn::kNumParameters] {
        knobRow (L"Gain", AmpControl::gain),
        knobRow (L"Treble", AmpControl::treble),
        knobRow (L"Middle", AmpControl::middle),
        knobRow (L"Bass", AmpControl::bass),
        knobRow (L"Presence", AmpControl::presence),
        knobRow (L"Master", AmpControl::master),
        switchRow (L"Mode", AmpControl::boost, modeText),
        switchRow (L"Rectifier", AmpControl::rectifier, rectifierText, 1.0f),
    };
    constexpr AmpPanel kPanel (kRows);

    // Four triode stages with the plate-driven stack before the last, four large beam tetrodes in
    // push-pull with moderate negative feedback; the modern mode adds gain before the first stage, the
    // rectifier switch chooses between a sagging tube supply (the default here) and silicon diodes.
    constexpr AmpVoicing kVoicing = AmpVoicing()
                                        .tubes (PreampDevice::tube12AX7, 4)
                                        .gain (-8.0f, 48.0f)
                                        .stageGain (12.0f)
                                        .interStage (90.0f, 7500.0f)
                                        .operatingPoint (0.16f)
                                        .boost (7.0f)
                                        .passiveStack (StackType::rect2, 3)
                                        .powerStage (PowerDevice::tube6L6, true, 0.18f)
                                        .drive (-2.0f)
                                        .feedback (0.25f)
                                        .sag (0.7f, 0.1f, 12.0f, 180.0f)
                                        .presence (4500.0f, 14.0f)
                                        .trim (-7.0f);
} // namespace

ampRectifierBrenn::ampRectifierBrenn() : VoicedAmp (kPanel, kVoicing) {}
} // namespace DSPLib
