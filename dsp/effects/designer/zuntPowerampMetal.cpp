/*
 * Hands the static parameter, row and rule tables to the shared power-amp base; the topology
 * control switches at 0.5, which itself already selects class AB.
 */
#include "zuntPowerampMetal.h"

namespace DSPLib
{
namespace
{
    constexpr PowerampBase::Topology kTopologies[] { PowerampBase::classA (L"Topology: Class A"),
                                                     PowerampBase::classAB (L"Topology: Class AB") };
} // namespace

zuntPowerampMetal::zuntPowerampMetal() : PowerampBase (kParameters, kRows, kRules)
{
    initialise();
}

const PowerampBase::Topology& zuntPowerampMetal::topologyFor (float x)
{
    return kTopologies[x < 0.5f ? 0 : 1];
}
} // namespace DSPLib
