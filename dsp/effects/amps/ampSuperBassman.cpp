#include "ampSuperBassman.h"

namespace DSPLib
{
namespace
{
    using namespace AmpPanelRows;

    constexpr AmpRow kRows[ampSuperBassman::kNumParameters] {
        knobRow (L"Gain", AmpControl::gain),
        knobRow (L"Bass", AmpControl::bass),
        knobRow (L"Middle", AmpControl::middle),
        knobRow (L"Treble", AmpControl::treble),
        switchRow (L"Deep", AmpControl::deep, deepText),
        switchRow (L"Bright", AmpControl::bright, brightText),
        knobRow (L"Master", AmpControl::master),
    };
    constexpr AmpPanel kPanel (kRows);

    // Two triode stages and a treble-cap stack with a wide bass range, six very large beam
    // tetrodes in push-pull with negative feedback on a stiff supply, a deep switch that lifts the
    // bottom octave and a bright switch for the top: big, clean and round.
    constexpr AmpVoicing kVoicing = AmpVoicing()
                                        .tubes (PreampDevice::tube12AX7, 2)
                                        .gain (-14.0f, 40.0f)
                                        .stageGain (10.0f)
                                        .interStage (10.0f, 9000.0f)
                                        .inputHighPass (10.0f)
                                        .bright (4000.0f, 6.0f)
                                        .passiveStack (StackType::bassman59, 1)
                                        .deep (50.0f, 6.0f)
                                        .powerStage (PowerDevice::tube6L6)
                                        .drive (-10.0f)
                                        .feedback (0.65f)
                                        .sag (0.06f)
                                        .depth (50.0f, 10.0f)
                                        .topRolloff (6000.0f)
                                        .lowCut (8.0f)
                                        .trim (13.6f);
} // namespace

ampSuperBassman::ampSuperBassman() : VoicedAmp (kPanel, kVoicing) {}
} // namespace DSPLib
