#include "ampJCM900.h"

namespace DSPLib
{
namespace
{
    using namespace AmpPanelRows;

    constexpr AmpRow kRows[ampJCM900::kNumParameters] {
        knobRow (L"Gain", AmpControl::gain),
        knobRow (L"Bass", AmpControl::bass),
        knobRow (L"Middle", AmpControl::middle),
        knobRow (L"Treble", AmpControl::treble),
        knobRow (L"Presence", AmpControl::presence),
        knobRow (L"Master", AmpControl::master),
    };
    constexpr AmpPanel kPanel (kRows);

    // Three triode stages with a pair of clipping diodes after them for the extra gain, the cathode
    // follower and treble-cap stack of its forebears; two large beam tetrodes in push-pull with
    // negative feedback and presence on a silicon supply: more gain and a harder, fizzier edge than the
    // all-tube lead heads.
    constexpr AmpVoicing kVoicing = AmpVoicing()
                                        .tubes (PreampDevice::tube12AX7, 3)
                                        .gain (-2.0f, 44.0f)
                                        .stageGain (16.0f)
                                        .interStage (110.0f, 7500.0f)
                                        .operatingPoint (0.12f)
                                        .diodes (10.0f)
                                        .passiveStack (StackType::jcm800)
                                        .fixedKnobs (0.5f, 0.5f, 0.5f)
                                        .powerStage (PowerDevice::tube6L6)
                                        .drive (-6.0f)
                                        .feedback (0.6f)
                                        .sag (0.1f)
                                        .presence (4200.0f, 12.0f)
                                        .trim (-1.5f);
} // namespace

ampJCM900::ampJCM900() : VoicedAmp (kPanel, kVoicing) {}
} // namespace DSPLib
