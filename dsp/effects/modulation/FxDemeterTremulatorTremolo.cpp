/*
 * Gives the shared tremolo a linear free rate: a value of 0.5 yields 2.55 Hz.
 */
#include "FxDemeterTremulatorTremolo.h"

namespace DSPLib
{
FxDemeterTremulatorTremolo::FxDemeterTremulatorTremolo() : TremulatorTremolo ({ &freeRate, false, true }) {}

float FxDemeterTremulatorTremolo::freeRate (float value)
{
    return float (4.9 * double (value) + 0.1);
}
} // namespace DSPLib
