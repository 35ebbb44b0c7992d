#include "zuntPowerampGlassy.h"

#include "DesignerTaper.h"

namespace DSPLib
{
namespace
{
    // No phase-inverter term: its input gain stays 1. Between 0.6 and 0.7 the stage already runs
    // two tubes while it still reads (and is staged) as split load.
    const PowerampBase::Topology kTopologies[] {
        // text, PI, PT, L, two tubes
        { L"Topology: Single Ended", 0.0f, 14.0f, 0.8f, false },
        { L"Topology: Split Load", 0.0f, 12.0f, 1.0f, false },
        { L"Topology: Split Load", 0.0f, 12.0f, 1.0f, true },
        { L"Topology: Push Pull", 0.0f, 14.0f, 0.4f, true },
    };
} // namespace

zuntPowerampGlassy::zuntPowerampGlassy() : PowerampBase (kParameters, kRows, kRules)
{
    initialise();
}

const PowerampBase::Topology& zuntPowerampGlassy::topologyFor (float x)
{
    return kTopologies[DesignerTaper::switchPosition (x, { 0.3, 0.6, 0.7 })];
}
} // namespace DSPLib
