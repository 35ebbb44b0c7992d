/*
 * Supplies the inherited tremolo with a free-rate law of 0.5 Hz plus 5.5 times the tapered knob.
 */
#include "FxTremoloTremulator.h"

#include "framework/KnobTaper.h"

namespace DSPLib
{
FxTremoloTremulator::FxTremoloTremulator() : TremulatorTremolo ({ &freeRate, true, false }) {}

float FxTremoloTremulator::freeRate (float value)
{
    return float (double (KnobTaper::defaultLaw (value)) * 5.5 + 0.5);
}
} // namespace DSPLib
