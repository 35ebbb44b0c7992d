#include "ampBassman.h"

namespace DSPLib
{
namespace
{
    using namespace AmpPanelRows;

    constexpr AmpRow kRows[ampBassman::kNumParameters] {
        knobRow (L"Bright Volume", AmpControl::gain),
        knobRow (L"Normal Volume", AmpControl::secondVolume, 0.4f),
        knobRow (L"Treble", AmpControl::treble),
        knobRow (L"Bass", AmpControl::bass),
        knobRow (L"Middle", AmpControl::middle),
        knobRow (L"Presence", AmpControl::presence),
    };
    constexpr AmpPanel kPanel (kRows);

    // Two jumpered channels (the bright volume with its treble bypass), a second gain stage and a
    // cathode follower driving the treble-cap stack, a long-tailed phase inverter and two large beam
    // tetrodes in push-pull with negative feedback that the presence control shapes, on a tube
    // rectifier: fat, warm breakup from noon up, through four open-backed tens.
    constexpr AmpVoicing kVoicing = AmpVoicing()
                                        .tubes (PreampDevice::tube12AX7, 2)
                                        .gain (-6.0f, 40.0f)
                                        .stageGain (16.0f)
                                        .interStage (40.0f, 9000.0f)
                                        .bright (1500.0f, 6.0f, true)
                                        .passiveStack (StackType::bassman59)
                                        .powerStage (PowerDevice::tube6L6)
                                        .drive (0.0f)
                                        .feedback (0.45f)
                                        .sag (0.4f, 0.12f, 10.0f, 160.0f)
                                        .presence (3000.0f, 10.0f)
                                        .cabinet (1)
                                        .trim (-14.5f);
} // namespace

ampBassman::ampBassman() : VoicedAmp (kPanel, kVoicing) {}
} // namespace DSPLib
