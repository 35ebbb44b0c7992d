#include "ampBogner.h"

namespace DSPLib
{
namespace
{
    using namespace AmpPanelRows;

    constexpr AmpRow kRows[ampBogner::kNumParameters] {
        knobRow (L"Gain", AmpControl::gain),
        knobRow (L"Bass", AmpControl::bass),
        knobRow (L"Middle", AmpControl::middle),
        knobRow (L"Treble", AmpControl::treble),
        knobRow (L"Presence", AmpControl::presence),
        knobRow (L"Master", AmpControl::master),
        switchRow (L"Boost", AmpControl::boost, boostText),
    };
    constexpr AmpPanel kPanel (kRows);

    // Four triode stages with the treble-cap stack after the second, so the last two clip a shaped
    // signal smoothly; four large pentodes in push-pull with modest negative feedback and a wide
    // presence, on a silicon supply. The boost adds eight dB before the first stage.
    constexpr AmpVoicing kVoicing = AmpVoicing()
                                        .tubes (PreampDevice::tube12AX7, 4)
                                        .gain (-10.0f, 46.0f)
                                        .stageGain (11.0f)
                                        .interStage (70.0f, 6500.0f)
                                        .operatingPoint (0.12f)
                                        .boost (8.0f)
                                        .passiveStack (StackType::jcm800, 2)
                                        .powerStage (PowerDevice::tubeEL34)
                                        .drive (-4.0f)
                                        .feedback (0.35f)
                                        .sag (0.15f)
                                        .presence (2800.0f, 14.0f)
                                        .trim (-8.6f);
} // namespace

ampBogner::ampBogner() : VoicedAmp (kPanel, kVoicing) {}
} // namespace DSPLib
