/*
 * Turns two knobs into a threshold and an opening speed for the base gate, which does the audio
 * work; other indices change nothing.
 */
#include "fxNoisegate.h"

namespace DSPLib
{
fxNoisegate::fxNoisegate() : ThreeBandGate (kParameters, Key::auxiliary) { applyDefaults(); }

float fxNoisegate::thresholdFor (float x) { return pedalThreshold (x); }

void fxNoisegate::applyParameter (int32_t index, float value)
{
    if (index == kThreshold)
        setThreshold (thresholdFor (value));
    else if (index == kSpeed)
        setOpenSpeed (value);
}
} // namespace DSPLib
