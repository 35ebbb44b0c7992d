#include "ampGurusClean.h"

namespace DSPLib
{
namespace
{
    using namespace AmpPanelRows;

    constexpr AmpRow kRows[ampGurusClean::kNumParameters] {
        knobRow (L"Gain", AmpControl::gain),
        knobRow (L"Bass", AmpControl::bass),
        knobRow (L"Middle", AmpControl::middle),
        knobRow (L"Treble", AmpControl::treble),
        knobRow (L"Presence", AmpControl::presence),
        knobRow (L"Master", AmpControl::master),
        switchRow (L"Bright", AmpControl::bright, brightText),
        switchRow (L"Boost", AmpControl::boost, boostText),
    };
    constexpr AmpPanel kPanel (kRows);

    // The channel that starts clean: two triode stages around the plate-driven treble-cap stack with
    // its wider mid pot, four large pentodes in push-pull with firm negative feedback on a silicon
    // supply, clean at noon; the boost adds eighteen dB and turns it into a singing lead.
    constexpr AmpVoicing kVoicing = AmpVoicing()
                                        .tubes (PreampDevice::tube12AX7, 2)
                                        .gain (-20.0f, 44.0f)
                                        .stageGain (10.0f)
                                        .interStage (35.0f, 11000.0f)
                                        .bright (3000.0f, 6.0f)
                                        .boost (18.0f)
                                        .passiveStack (StackType::superSonic, 1)
                                        .powerStage (PowerDevice::tubeEL34)
                                        .drive (-10.0f)
                                        .feedback (0.7f)
                                        .sag (0.08f)
                                        .presence (3800.0f, 10.0f)
                                        .trim (15.6f);
} // namespace

ampGurusClean::ampGurusClean() : VoicedAmp (kPanel, kVoicing) {}
} // namespace DSPLib
