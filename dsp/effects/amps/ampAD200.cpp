#include "ampAD200.h"

namespace DSPLib
{
namespace
{
    using namespace AmpPanelRows;

    constexpr AmpRow kRows[ampAD200::kNumParameters] {
        knobRow (L"Gain", AmpControl::gain),
        knobRow (L"Bass", AmpControl::bass),
        knobRow (L"Middle", AmpControl::middle),
        knobRow (L"Treble", AmpControl::treble),
        knobRow (L"Master", AmpControl::master),
    };
    constexpr AmpPanel kPanel (kRows);

    // Two triode stages and a passive treble-cap stack voiced low, four very large beam tetrodes in
    // push-pull with moderate negative feedback on a stiff supply: a huge, warm low end with a gentle
    // growl when the gain comes up.
    constexpr AmpVoicing kVoicing = AmpVoicing()
                                        .tubes (PreampDevice::tube12AX7, 2)
                                        .gain (-10.0f, 40.0f)
                                        .stageGain (12.0f)
                                        .interStage (10.0f, 7000.0f)
                                        .inputHighPass (10.0f)
                                        .passiveStack (StackType::ad30)
                                        .powerStage (PowerDevice::tube6L6, true, 0.22f)
                                        .drive (-8.0f)
                                        .feedback (0.5f)
                                        .sag (0.1f)
                                        .depth (60.0f, 10.0f)
                                        .topRolloff (7000.0f)
                                        .lowCut (8.0f)
                                        .voice (90.0f, 3.0f, 0.8f)
                                        .trim (2.1f);
} // namespace

ampAD200::ampAD200() : VoicedAmp (kPanel, kVoicing) {}
} // namespace DSPLib
