#include "ampAcoustic.h"

namespace DSPLib
{
namespace
{
    using namespace AmpPanelRows;

    constexpr AmpRow kRows[ampAcoustic::kNumParameters] {
        knobRow (L"Volume", AmpControl::gain),
        eqRow (L"Bass", AmpControl::bass),
        eqRow (L"Middle", AmpControl::middle),
        eqRow (L"Treble", AmpControl::treble),
        knobRow (L"Presence", AmpControl::presence),
    };
    constexpr AmpPanel kPanel (kRows);

    // One op-amp stage with wide headroom, active shelves and a mid band that are flat at noon,
    // and a solid-state output stage held flat by its feedback, into a full-range speaker that
    // colours nothing: a pickup's sound, louder. Presence is an air band well above the guitar's
    // fundamentals.
    constexpr AmpVoicing kVoicing = AmpVoicing()
                                        .tubes (PreampDevice::solidState, 1)
                                        .gain (-18.0f, 48.0f)
                                        .inputHighPass (70.0f)
                                        .activeEq (100.0f, 800.0f, 0.7f, 5000.0f)
                                        .powerStage (PowerDevice::solidState)
                                        .drive (0.0f)
                                        .feedback (1.0f)
                                        .presence (9000.0f, 12.0f)
                                        .topRolloff (8000.0f)
                                        .lowCut (30.0f)
                                        .trim (14.1f);
} // namespace

ampAcoustic::ampAcoustic() : VoicedAmp (kPanel, kVoicing) {}
} // namespace DSPLib
