#include "ampGurusSexy.h"

namespace DSPLib
{
namespace
{
    using namespace AmpPanelRows;

    constexpr AmpRow kRows[ampGurusSexy::kNumParameters] {
        knobRow (L"Gain", AmpControl::gain),
        knobRow (L"Bass", AmpControl::bass),
        knobRow (L"Middle", AmpControl::middle),
        knobRow (L"Treble", AmpControl::treble),
        knobRow (L"Presence", AmpControl::presence),
        knobRow (L"Master", AmpControl::master),
        switchRow (L"Bright", AmpControl::bright, brightText),
    };
    constexpr AmpPanel kPanel (kRows);

    // Two triode stages into the cathode-follower-driven treble-cap stack, four large pentodes in
    // push-pull with light negative feedback on a tube rectifier that sags: a warm, vocal, medium-gain
    // sound that cleans up with the guitar's volume.
    constexpr AmpVoicing kVoicing = AmpVoicing()
                                        .tubes (PreampDevice::tube12AX7, 2)
                                        .gain (-2.0f, 40.0f)
                                        .stageGain (17.0f)
                                        .interStage (50.0f, 7000.0f)
                                        .operatingPoint (0.12f)
                                        .bright (2200.0f, 5.0f)
                                        .passiveStack (StackType::jcm800)
                                        .powerStage (PowerDevice::tubeEL34, true, 0.16f)
                                        .drive (0.0f)
                                        .feedback (0.3f)
                                        .sag (0.4f)
                                        .presence (2400.0f, 10.0f)
                                        .topRolloff (6500.0f)
                                        .voice (400.0f, 3.5f, 0.7f)
                                        .trim (-9.7f);
} // namespace

ampGurusSexy::ampGurusSexy() : VoicedAmp (kPanel, kVoicing) {}
} // namespace DSPLib
