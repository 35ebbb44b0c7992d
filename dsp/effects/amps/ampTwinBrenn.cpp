#include "ampTwinBrenn.h"

namespace DSPLib
{
namespace
{
    using namespace AmpPanelRows;

    constexpr AmpRow kRows[ampTwinBrenn::kNumParameters] {
        knobRow (L"Volume", AmpControl::gain),
        knobRow (L"Treble", AmpControl::treble),
        knobRow (L"Middle", AmpControl::middle),
        knobRow (L"Bass", AmpControl::bass),
        switchRow (L"Bright", AmpControl::bright, brightText),
        knobRow (L"Master", AmpControl::master),
    };
    constexpr AmpPanel kPanel (kRows);

    // The later master-volume version of the big combo: two triode stages around the plate-driven
    // treble-cap stack with its wider mid pot, a master before the phase inverter, four large beam
    // tetrodes in push-pull with plenty of negative feedback on a silicon supply: sparkling and clean,
    // into two open-backed twelves miked from a little further back.
    constexpr AmpVoicing kVoicing = AmpVoicing()
                                        .tubes (PreampDevice::tube12AX7, 2)
                                        .gain (-20.0f, 44.0f)
                                        .stageGain (8.0f)
                                        .interStage (25.0f, 15000.0f)
                                        .bright (3500.0f, 6.0f)
                                        .passiveStack (StackType::superSonic, 1)
                                        .powerStage (PowerDevice::tube6L6)
                                        .drive (-8.0f, 30.0f)
                                        .feedback (0.8f)
                                        .sag (0.08f)
                                        .cabinet (30)
                                        .trim (7.8f);
} // namespace

ampTwinBrenn::ampTwinBrenn() : VoicedAmp (kPanel, kVoicing) {}
} // namespace DSPLib
