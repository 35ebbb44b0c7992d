/*
 * Hands its tables to the four-band base, then applies the defaults.
 */
#include "fxAcousticEQ.h"

namespace DSPLib
{
fxAcousticEQ::fxAcousticEQ() : FourBandEq (kParameters, kLayout)
{
    traceSetParameter ("fxAcousticEQ::setParameter, idx:%d, value:%f\n");
    applyDefaults();
}
} // namespace DSPLib
