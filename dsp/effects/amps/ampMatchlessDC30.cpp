#include "ampMatchlessDC30.h"

namespace DSPLib
{
namespace
{
    using namespace AmpPanelRows;

    constexpr AmpRow kRows[ampMatchlessDC30::kNumParameters] {
        knobRow (L"Volume", AmpControl::gain),
        knobRow (L"Treble", AmpControl::treble),
        knobRow (L"Bass", AmpControl::bass),
        knobRow (L"Cut", AmpControl::cut),
        knobRow (L"Master", AmpControl::master),
    };
    constexpr AmpPanel kPanel (kRows);

    // Two triode stages into the treble-cap stack with a fixed middle, a long-tailed phase inverter
    // with a cut control, four small pentodes in push-pull, cathode biased and without negative
    // feedback, on a tube rectifier: rich, touch-sensitive crunch with a sweeter top than its
    // forebears, into two open-backed twelves.
    constexpr AmpVoicing kVoicing = AmpVoicing()
                                        .tubes (PreampDevice::tube12AX7, 2)
                                        .gain (-6.0f, 40.0f)
                                        .stageGain (16.0f)
                                        .interStage (70.0f, 9500.0f)
                                        .operatingPoint (0.08f)
                                        .passiveStack (StackType::dc30)
                                        .fixedKnobs (0.5f, 0.5f, 0.5f)
                                        .powerStage (PowerDevice::tubeEL84, true, 0.14f)
                                        .drive (2.0f, 30.0f)
                                        .feedback (0.0f)
                                        .sag (0.3f)
                                        .cut (1500.0f)
                                        .cabinet (48)
                                        .trim (-16.3f);
} // namespace

ampMatchlessDC30::ampMatchlessDC30() : VoicedAmp (kPanel, kVoicing) {}
} // namespace DSPLib
