#include "ampJCM800.h"

namespace DSPLib
{
namespace
{
    using namespace AmpPanelRows;

    std::wstring inputText (float x) { return x > 0.5f ? L"Input: Low" : L"Input: High"; }

    constexpr AmpRow kRows[ampJCM800::kNumParameters] {
        knobRow (L"Gain", AmpControl::gain),
        knobRow (L"Bass", AmpControl::bass),
        knobRow (L"Middle", AmpControl::middle),
        knobRow (L"Treble", AmpControl::treble),
        knobRow (L"Presence", AmpControl::presence),
        knobRow (L"Master", AmpControl::master),
        switchRow (L"Input", AmpControl::boost, inputText),
    };
    constexpr AmpPanel kPanel (kRows);

    // Three cascaded triode stages, the third a cold-biased clipper, and a cathode follower into the
    // treble-cap stack with its mid pot; a long-tailed phase inverter and two large pentodes in
    // push-pull with negative feedback and presence, on a silicon supply. The low-sensitivity input is
    // six dB down.
    constexpr AmpVoicing kVoicing = AmpVoicing()
                                        .tubes (PreampDevice::tube12AX7, 3)
                                        .gain (-14.0f, 44.0f)
                                        .stageGain (14.0f)
                                        .interStage (90.0f, 8000.0f)
                                        .operatingPoint (0.16f)
                                        .bright (2500.0f, 4.0f, true)
                                        .boost (-6.0f)
                                        .passiveStack (StackType::jcm800)
                                        .powerStage (PowerDevice::tubeEL34)
                                        .drive (-6.0f)
                                        .feedback (0.55f)
                                        .sag (0.1f)
                                        .presence (3500.0f, 12.0f)
                                        .trim (-3.7f);
} // namespace

ampJCM800::ampJCM800() : VoicedAmp (kPanel, kVoicing) {}
} // namespace DSPLib
