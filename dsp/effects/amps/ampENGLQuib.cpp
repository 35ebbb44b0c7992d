#include "ampENGLQuib.h"

namespace DSPLib
{
namespace
{
    using namespace AmpPanelRows;

    constexpr AmpRow kRows[ampENGLQuib::kNumParameters] {
        knobRow (L"Gain", AmpControl::gain),
        knobRow (L"Bass", AmpControl::bass),
        knobRow (L"Middle", AmpControl::middle),
        knobRow (L"Treble", AmpControl::treble),
        knobRow (L"Presence", AmpControl::presence),
        knobRow (L"Master", AmpControl::master),
        switchRow (L"Bright", AmpControl::bright, brightText),
    };
    constexpr AmpPanel kPanel (kRows);

    // The same family's lead channel heard another way: three hot triode stages and the treble-cap
    // stack, the bright switch before the first, four large pentodes in push-pull with moderate
    // negative feedback and a low presence: a rounder, more midrange-heavy saturation.
    constexpr AmpVoicing kVoicing = AmpVoicing()
                                        .tubes (PreampDevice::tube12AX7, 3)
                                        .gain (2.0f, 44.0f)
                                        .stageGain (16.0f)
                                        .interStage (130.0f, 7000.0f)
                                        .operatingPoint (0.15f)
                                        .bright (3500.0f, 5.0f)
                                        .passiveStack (StackType::fire625)
                                        .powerStage (PowerDevice::tubeEL34)
                                        .drive (-4.0f)
                                        .feedback (0.4f)
                                        .sag (0.12f)
                                        .presence (2600.0f, 12.0f)
                                        .trim (-8.3f);
} // namespace

ampENGLQuib::ampENGLQuib() : VoicedAmp (kPanel, kVoicing) {}
} // namespace DSPLib
