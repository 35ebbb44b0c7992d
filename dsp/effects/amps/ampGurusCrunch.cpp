#include "ampGurusCrunch.h"

namespace DSPLib
{
namespace
{
    using namespace AmpPanelRows;

    constexpr AmpRow kRows[ampGurusCrunch::kNumParameters] {
        knobRow (L"Gain", AmpControl::gain),
        knobRow (L"Bass", AmpControl::bass),
        knobRow (L"Middle", AmpControl::middle),
        knobRow (L"Treble", AmpControl::treble),
        knobRow (L"Presence", AmpControl::presence),
        knobRow (L"Master", AmpControl::master),
        switchRow (L"Boost", AmpControl::boost, boostText),
    };
    constexpr AmpPanel kPanel (kRows);

    // Three cascaded triode stages and the treble-cap stack after them, four large pentodes in
    // push-pull with moderate negative feedback on a silicon supply: a classic rock crunch with bite
    // in the upper mids; the boost adds eight dB for leads.
    constexpr AmpVoicing kVoicing = AmpVoicing()
                                        .tubes (PreampDevice::tube12AX7, 3)
                                        .gain (-12.0f, 44.0f)
                                        .stageGain (13.0f)
                                        .interStage (80.0f, 8500.0f)
                                        .operatingPoint (0.15f)
                                        .boost (8.0f)
                                        .passiveStack (StackType::jcm800)
                                        .fixedKnobs (0.5f, 0.5f, 0.5f)
                                        .powerStage (PowerDevice::tubeEL34, true, 0.2f)
                                        .drive (-4.0f)
                                        .feedback (0.5f)
                                        .sag (0.12f)
                                        .presence (3300.0f, 12.0f)
                                        .voice (1800.0f, 3.0f, 1.2f)
                                        .trim (-5.5f);
} // namespace

ampGurusCrunch::ampGurusCrunch() : VoicedAmp (kPanel, kVoicing) {}
} // namespace DSPLib
