/*
 * Maps the tapered knob to Hz; the 0.1 offset keeps the sweep moving at taper 0.
 */
#include "MicroVibeBase.h"

#include "framework/KnobTaper.h"

namespace DSPLib
{
float MicroVibeBase::speedFor (float v)
{
    return float (3.9 * double (KnobTaper::defaultLaw (v)) + 0.1);
}
} // namespace DSPLib
