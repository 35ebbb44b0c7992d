#include "ampDeluxe57.h"

namespace DSPLib
{
namespace
{
    using namespace AmpPanelRows;

    constexpr AmpRow kRows[ampDeluxe57::kNumParameters] {
        knobRow (L"Volume", AmpControl::gain),
        knobRow (L"Mic Volume", AmpControl::secondVolume, 0.2f),
        knobRow (L"Tone", AmpControl::tone),
        levelRow (L"Level"),
    };
    constexpr AmpPanel kPanel (kRows);

    // A medium-gain triode per input, jumpered into a second stage, one tone pot on the treble-cap
    // stack, a cathodyne phase inverter and a push-pull pair of small beam tetrodes with no negative
    // feedback, on a tube rectifier that sags a lot: it breaks up early and compresses, with the
    // small speaker's open-backed box. The mic input is the darker one.
    constexpr AmpVoicing kVoicing = AmpVoicing()
                                        .tubes (PreampDevice::tube12AT7, 2)
                                        .gain (0.0f, 40.0f)
                                        .stageGain (18.0f)
                                        .interStage (60.0f, 7000.0f)
                                        .passiveStack (StackType::dlx57)
                                        .fixedKnobs (0.6f, 0.5f, 0.5f)
                                        .powerStage (PowerDevice::tube6V6, true, 0.15f)
                                        .drive (2.0f)
                                        .feedback (0.0f)
                                        .sag (0.6f, 0.1f, 12.0f, 200.0f)
                                        .cabinet (10)
                                        .trim (-19.8f);
} // namespace

ampDeluxe57::ampDeluxe57() : VoicedAmp (kPanel, kVoicing) {}
} // namespace DSPLib
