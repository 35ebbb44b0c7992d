/*
 * Picks a voice for ShortAnalogDelay and sets the trace format.
 */
#include "FxDelayDM2.h"

namespace DSPLib
{
FxDelayDM2::FxDelayDM2() : ShortAnalogDelay (kVoice)
{
    traceSetParameter ("FxDelayDM2::setParameter, idx:%d, value:%f\n");
}
} // namespace DSPLib
