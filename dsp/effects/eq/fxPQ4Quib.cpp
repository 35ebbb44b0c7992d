/*
 * Selects its layout and parameter table, then applies the defaults.
 */
#include "fxPQ4Quib.h"

namespace DSPLib
{
fxPQ4Quib::fxPQ4Quib() : FourBandEq (kParameters, kLayout)
{
    applyDefaults();
}
} // namespace DSPLib
