/*
 * Supplies the base with this amp's rows, rules and topology table.
 */
#include "zuntPoweramp.h"

#include "DesignerTaper.h"

namespace DSPLib
{
namespace
{
    const PowerampBase::Topology kTopologies[] {
        // text, PI, PT, L, two tubes
        { L"Topology: Single Ended", -3.0f, 14.0f, 0.8f, false },
        { L"Topology: Split Load", -5.0f, 12.0f, 1.0f, false },
        { L"Topology: Push Pull", -3.0f, 14.0f, 0.4f, true },
        { L"Topology: Solid State", 1.0f, 1.0f, 1.0f, true },
    };
} // namespace

zuntPoweramp::zuntPoweramp() : PowerampBase (kParameters, kRows, kRules)
{
    initialise();
}

const PowerampBase::Topology& zuntPoweramp::topologyFor (float x)
{
    // Three thresholds make four positions, one per row of kTopologies, so reordering the rows
    // changes what a given control value selects.
    return kTopologies[DesignerTaper::switchPosition (x, { 0.3, 0.5, 0.7 })];
}
} // namespace DSPLib
