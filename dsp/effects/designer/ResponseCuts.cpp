/*
 * Turns knob values into a high-pass, a low-pass and an output gain. The two setters design the
 * filters and decide whether process runs them; responseGain is left to the caller to apply.
 */
#include "ResponseCuts.h"
#include "framework/SampleRate.h"

#include "DesignerTaper.h"

#include "framework/KnobTaper.h"

#include <cmath>

namespace DSPLib
{
float ResponseCuts::lowCutFrequency (float x)
{
    return 20.0f + 680.0f * KnobTaper::defaultLaw (x);
}

float ResponseCuts::highCutFrequency (float x)
{
    return 3000.0f + 11000.0f * KnobTaper::defaultLaw (x);
}

float ResponseCuts::responseGain (float x)
{
    // A knob at 0.8 gives 0 dB, a gain of 1.
    return float (std::pow (10.0, (30.0 * double (x) - 24.0) / 20.0));
}

void ResponseCuts::setLowCut (float x, float sampleRate)
{
    lowCut.setHighpass (0.0f, belowNyquist (lowCutFrequency (x), sampleRate), 1.0f, sampleRate);
    // The comparison is exact: at 0 the 20 Hz filter is designed but skipped.
    lowCutOn = x != 0.0f;
}

void ResponseCuts::setHighCut (float x, float sampleRate)
{
    highCut.setLowpass (0.0f, belowNyquist (highCutFrequency (x), sampleRate), 1.0f, sampleRate);
    highCutOn = x != 1.0f;
}

void ResponseCuts::process (float* buffer, uint32_t n)
{
    if (lowCutOn)
        lowCut.process (buffer, buffer, n);
    if (highCutOn)
        highCut.process (buffer, buffer, n);
}

void ResponseCuts::reset()
{
    lowCut.reset();
    highCut.reset();
}
} // namespace DSPLib
