#include "ampDeluxe65.h"

namespace DSPLib
{
namespace
{
    using namespace AmpPanelRows;

    constexpr AmpRow kRows[ampDeluxe65::kNumParameters] {
        knobRow (L"Volume", AmpControl::gain),
        knobRow (L"Treble", AmpControl::treble),
        knobRow (L"Bass", AmpControl::bass),
        switchRow (L"Bright", AmpControl::bright, brightText),
    };
    constexpr AmpPanel kPanel (kRows);

    // One triode gain stage into the plate-driven treble-cap stack with a fixed resistor for the
    // middle, a recovery stage, a long-tailed phase inverter and a push-pull pair of small beam tetrodes
    // with negative feedback on a tube rectifier: clean and glassy at noon, breaking up sweetly when
    // turned up, into one open-backed twelve.
    constexpr AmpVoicing kVoicing = AmpVoicing()
                                        .tubes (PreampDevice::tube12AX7, 2)
                                        .gain (-14.0f, 40.0f)
                                        .stageGain (8.0f)
                                        .interStage (25.0f, 12000.0f)
                                        .bright (2800.0f, 7.0f)
                                        .passiveStack (StackType::dlx65, 1)
                                        .fixedKnobs (0.5f, 0.68f, 0.5f)
                                        .powerStage (PowerDevice::tube6V6)
                                        .drive (-6.0f)
                                        .feedback (0.7f)
                                        .sag (0.3f)
                                        .cabinet (22)
                                        .trim (-1.6f);
} // namespace

ampDeluxe65::ampDeluxe65() : VoicedAmp (kPanel, kVoicing) {}
} // namespace DSPLib
