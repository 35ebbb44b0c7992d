#include "ampAD30.h"

namespace DSPLib
{
namespace
{
    using namespace AmpPanelRows;

    std::wstring channelText (float x) { return x > 0.5f ? L"Channel: Hot" : L"Channel: Natural"; }

    constexpr AmpRow kRows[ampAD30::kNumParameters] {
        knobRow (L"Gain", AmpControl::gain),
        knobRow (L"Bass", AmpControl::bass),
        knobRow (L"Treble", AmpControl::treble),
        knobRow (L"Volume", AmpControl::master),
        switchRow (L"Channel", AmpControl::boost, channelText),
        levelRow (L"Output"),
    };
    constexpr AmpPanel kPanel (kRows);

    // Three triode stages with the treble-cap stack between the second and the third (its middle a
    // fixed resistor), four small pentodes in push-pull, cathode biased and without negative feedback,
    // on a tube rectifier: thick, compressed low mids. The hot channel adds a stage's worth of gain.
    constexpr AmpVoicing kVoicing = AmpVoicing()
                                        .tubes (PreampDevice::tube12AX7, 3)
                                        .gain (-14.0f, 40.0f)
                                        .stageGain (12.0f)
                                        .interStage (60.0f, 8500.0f)
                                        .boost (12.0f)
                                        .passiveStack (StackType::ad30, 2)
                                        .fixedKnobs (0.5f, 0.6f, 0.5f)
                                        .powerStage (PowerDevice::tubeEL84, true, 0.12f)
                                        .drive (2.0f, 30.0f)
                                        .feedback (0.0f)
                                        .sag (0.35f)
                                        .topRolloff (9000.0f)
                                        .trim (-8.5f);
} // namespace

ampAD30::ampAD30() : VoicedAmp (kPanel, kVoicing) {}
} // namespace DSPLib
