#include "fxISPDecimatorG.h"

#include <cmath>

namespace DSPLib
{
fxISPDecimatorG::fxISPDecimatorG() : ThreeBandGate (kParameters, Key::input) { applyDefaults(); }

float fxISPDecimatorG::thresholdFor (float x) { return std::pow (10.0f, (taper (x) * 40.0f - 100.0f) / 20.0f); }

void fxISPDecimatorG::applyParameter (int32_t index, float value)
{
    if (index == kThreshold)
    {
        setThreshold (thresholdFor (value));
        // The speeds are fixed; they are set here so that every rate change recomputes them.
        setOpenCorners (80.0, 42.0, 12.0);
    }
}
} // namespace DSPLib
