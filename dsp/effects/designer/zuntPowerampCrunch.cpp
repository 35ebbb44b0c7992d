/*
 * Passes the header's constant tables to the shared power-amp base and resolves the topology
 * control at 0.5, so 0.49 picks class A and 0.5 class AB.
 */
#include "zuntPowerampCrunch.h"

namespace DSPLib
{
namespace
{
    constexpr PowerampBase::Topology kTopologies[] { PowerampBase::classA (L"Topology: CLASS A"),
                                                     PowerampBase::classAB (L"Topology: CLASS AB") };
} // namespace

zuntPowerampCrunch::zuntPowerampCrunch() : PowerampBase (kParameters, kRows, kRules)
{
    initialise();
}

const PowerampBase::Topology& zuntPowerampCrunch::topologyFor (float x)
{
    return kTopologies[x < 0.5f ? 0 : 1];
}
} // namespace DSPLib
