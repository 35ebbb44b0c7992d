#include "fxNoisegate.h"

namespace DSPLib
{
fxNoisegate::fxNoisegate() : ThreeBandGate (kParameters, Key::auxiliary) { applyDefaults(); }

float fxNoisegate::thresholdFor (float x) { return float (0.0001 + 0.0024 * double (taper (x))); }

void fxNoisegate::applyParameter (int32_t index, float value)
{
    if (index == kThreshold)
        setThreshold (thresholdFor (value));
    else if (index == kSpeed)
        setOpenSpeed (value);
}
} // namespace DSPLib
