#include "ampPlexi.h"

namespace DSPLib
{
namespace
{
    using namespace AmpPanelRows;

    constexpr AmpRow kRows[ampPlexi::kNumParameters] {
        knobRow (L"Presence", AmpControl::presence),
        knobRow (L"Bass", AmpControl::bass),
        knobRow (L"Middle", AmpControl::middle),
        knobRow (L"Treble", AmpControl::treble),
        knobRow (L"Volume I", AmpControl::gain),
        knobRow (L"Volume II", AmpControl::secondVolume, 0.3f),
    };
    constexpr AmpPanel kPanel (kRows);

    // The two channels' triodes jumpered: volume I is the bright channel (a treble bypass across
    // its pot), volume II the normal one. One more gain stage and a cathode follower drive the
    // treble-cap stack with its mid pot, then four large pentodes in push-pull with negative
    // feedback and presence, on a silicon supply. No master: it crunches from noon up.
    constexpr AmpVoicing kVoicing = AmpVoicing()
                                        .tubes (PreampDevice::tube12AX7, 2)
                                        .gain (-6.0f, 40.0f)
                                        .stageGain (16.0f)
                                        .interStage (80.0f, 9000.0f)
                                        .bright (1800.0f, 8.0f, true)
                                        .passiveStack (StackType::jcm800)
                                        .powerStage (PowerDevice::tubeEL34)
                                        .drive (-4.0f)
                                        .feedback (0.6f)
                                        .sag (0.15f)
                                        .presence (3000.0f, 12.0f)
                                        .trim (-6.0f);
} // namespace

ampPlexi::ampPlexi() : VoicedAmp (kPanel, kVoicing) {}
} // namespace DSPLib
