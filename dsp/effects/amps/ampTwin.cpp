#include "ampTwin.h"

namespace DSPLib
{
namespace
{
    using namespace AmpPanelRows;

    constexpr AmpRow kRows[ampTwin::kNumParameters] {
        knobRow (L"Volume", AmpControl::gain),
        knobRow (L"Treble", AmpControl::treble),
        knobRow (L"Middle", AmpControl::middle),
        knobRow (L"Bass", AmpControl::bass),
        switchRow (L"Bright", AmpControl::bright, brightText),
    };
    constexpr AmpPanel kPanel (kRows);

    // One triode gain stage into the plate-driven treble-cap stack, a recovery stage after it;
    // four large beam tetrodes in push-pull with plenty of negative feedback on a silicon supply.
    // Loud and clean: the headroom runs out only near full volume. The bright switch is a small
    // capacitor across the volume pot; the speakers are two open-backed twelves.
    constexpr AmpVoicing kVoicing = AmpVoicing()
                                        .tubes (PreampDevice::tube12AX7, 2)
                                        .gain (-18.0f, 44.0f)
                                        .stageGain (6.0f)
                                        .interStage (20.0f, 14000.0f)
                                        .bright (3000.0f, 6.0f)
                                        .passiveStack (StackType::dlx65, 1)
                                        .powerStage (PowerDevice::tube6L6)
                                        .drive (-10.0f)
                                        .feedback (0.85f)
                                        .sag (0.1f)
                                        .cabinet (3)
                                        .trim (12.2f);
} // namespace

ampTwin::ampTwin() : VoicedAmp (kPanel, kVoicing) {}
} // namespace DSPLib
