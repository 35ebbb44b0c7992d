#include "ampRedhead.h"

namespace DSPLib
{
namespace
{
    using namespace AmpPanelRows;

    constexpr AmpRow kRows[ampRedhead::kNumParameters] {
        knobRow (L"Gain", AmpControl::gain),
        knobRow (L"Bass", AmpControl::bass),
        knobRow (L"Middle", AmpControl::middle),
        knobRow (L"Treble", AmpControl::treble),
        knobRow (L"Presence", AmpControl::presence),
        knobRow (L"Deep", AmpControl::depth),
        knobRow (L"Master", AmpControl::master),
        switchRow (L"Boost", AmpControl::boost, boostText),
    };
    constexpr AmpPanel kPanel (kRows);

    // Four triode stages with the plate-driven stack after the third, four very large beam tetrodes in
    // push-pull with firm negative feedback on a stiff supply: a dense, mid-forward saturation with a
    // controlled low end; the deep control loosens the feedback at the bottom, the boost adds six dB.
    constexpr AmpVoicing kVoicing = AmpVoicing()
                                        .tubes (PreampDevice::tube12AX7, 4)
                                        .gain (-8.0f, 46.0f)
                                        .stageGain (12.0f)
                                        .interStage (100.0f, 5500.0f)
                                        .operatingPoint (0.11f)
                                        .boost (6.0f)
                                        .passiveStack (StackType::superSonic, 3)
                                        .powerStage (PowerDevice::tube6L6, true, 0.25f)
                                        .drive (-5.0f)
                                        .feedback (0.6f)
                                        .sag (0.05f)
                                        .presence (4500.0f, 12.0f)
                                        .depth (70.0f, 14.0f)
                                        .trim (-7.3f);
} // namespace

ampRedhead::ampRedhead() : VoicedAmp (kPanel, kVoicing) {}
} // namespace DSPLib
