#include "ampAcoustic360.h"

namespace DSPLib
{
namespace
{
    using namespace AmpPanelRows;

    constexpr AmpRow kRows[ampAcoustic360::kNumParameters] {
        knobRow (L"Volume", AmpControl::gain),
        eqRow (L"Bass", AmpControl::bass),
        eqRow (L"Middle", AmpControl::middle),
        eqRow (L"Treble", AmpControl::treble),
        switchRow (L"Bright", AmpControl::bright, brightText),
        knobRow (L"Fuzz", AmpControl::distortion, 0.0f),
        knobRow (L"Master", AmpControl::master),
    };
    constexpr AmpPanel kPanel (kRows);

    // An early transistor preamp with a fuzz circuit that drives its stage into a hard clip, active
    // bass, middle and treble with a low-set middle, and a solid-state output stage: a deep, woody,
    // slightly dark bass sound, clean until the fuzz comes in.
    constexpr AmpVoicing kVoicing = AmpVoicing()
                                        .tubes (PreampDevice::solidState, 2)
                                        .gain (-16.0f, 40.0f)
                                        .stageGain (3.0f)
                                        .inputHighPass (12.0f)
                                        .bright (2500.0f, 8.0f)
                                        .distortion (40.0f)
                                        .activeEq (80.0f, 400.0f, 0.8f, 2500.0f)
                                        .powerStage (PowerDevice::solidState)
                                        .drive (-3.0f)
                                        .feedback (0.9f)
                                        .topRolloff (6000.0f)
                                        .lowCut (8.0f)
                                        .voice (120.0f, 3.0f, 0.9f)
                                        .trim (8.1f);
} // namespace

ampAcoustic360::ampAcoustic360() : VoicedAmp (kPanel, kVoicing) {}
} // namespace DSPLib
