#include "ampPoweramp.h"

namespace DSPLib
{
namespace
{
    using namespace AmpPanelRows;

    constexpr AmpRow kRows[ampPoweramp::kNumParameters] {
        knobRow (L"Drive", AmpControl::master),
        knobRow (L"Presence", AmpControl::presence),
        knobRow (L"Depth", AmpControl::depth),
        percentRow (L"Sag", AmpControl::sag, 0.3f),
        levelRow (L"Level"),
    };
    constexpr AmpPanel kPanel (kRows);

    // No preamp to speak of: a solid-state buffer well inside its headroom feeds a triode phase
    // inverter and a push-pull pair of large pentodes with negative feedback, which the presence and
    // depth controls take away in their bands. Drive sets how hard the tubes work, sag how far the
    // supply gives under them.
    constexpr AmpVoicing kVoicing = AmpVoicing()
                                        .tubes (PreampDevice::solidState, 1)
                                        .gain (-12.0f, 0.0f)
                                        .activeEq (100.0f, 800.0f, 0.7f, 3000.0f)
                                        .powerStage (PowerDevice::tubeEL34)
                                        .drive (0.0f, 36.0f)
                                        .feedback (0.35f)
                                        .sag (0.3f, 0.05f, 10.0f, 150.0f)
                                        .presence (3200.0f, 12.0f)
                                        .depth (90.0f, 12.0f)
                                        .topRolloff (10000.0f)
                                        .trim (5.5f);
} // namespace

ampPoweramp::ampPoweramp() : VoicedAmp (kPanel, kVoicing) {}
} // namespace DSPLib
