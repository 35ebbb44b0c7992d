#include "FiltOnePole.h"

#include "DspConstants.h"

#include <cmath>

namespace DSPLib
{
namespace
{
    /** exp(−2π·f/fs) in double precision, with 2π as the float constant of every design. */
    double poleForFrequency (float f, float sampleRate)
    {
        return std::exp (-double (kTwoPiFloat) * double (f) / double (sampleRate));
    }
} // namespace

void FiltOnePole::setLowpassFreq (float f, float sampleRate)
{
    frequency = f;
    const double p = poleForFrequency (f, sampleRate);
    a = float (p > 0.0 ? 1.0 - p : 1.0 + p);
    b1 = float (-p);
}

void FiltOnePole::setLowpassPole (float p)
{
    a = p > 0.0f ? 1.0f - p : 1.0f + p;
    b1 = -p;
}

void FiltOnePole::updateLowpass (float sampleRate)
{
    setLowpassFreq (frequency, sampleRate);
}

void FiltOnePole::setHighpassFreq (float f, float sampleRate)
{
    c = float (poleForFrequency (f, sampleRate));
}

void FiltOnePole::setDcBlockerFreq (float f, float sampleRate)
{
    R = std::exp (-kTwoPiFloat * f / sampleRate);
}

// The loops keep the history in locals: written through `this`, each output store could alias it
// and would force a reload every sample.
void FiltOnePole::processLowpass (const float* in, float* out, uint32_t n)
{
    const float gain = a, pole = b1;
    float y = y1;
    for (uint32_t i = 0; i < n; ++i)
    {
        y = gain * in[i] - pole * y;
        out[i] = y;
    }
    y1 = y;
}

void FiltOnePole::processHighpass (const float* in, float* out, uint32_t n)
{
    const float gain = c;
    float x0 = x1, y = y1;
    for (uint32_t i = 0; i < n; ++i)
    {
        const float x = in[i];
        y = gain * (x - x0 + y);
        x0 = x;
        out[i] = y;
    }
    x1 = x0;
    y1 = y;
}

void FiltOnePole::processDcBlocker (const float* in, float* out, uint32_t n)
{
    const float pole = R;
    float x0 = x1, y = y1;
    for (uint32_t i = 0; i < n; ++i)
    {
        const float x = in[i];
        y = x - x0 + pole * y;
        x0 = x;
        out[i] = y;
    }
    x1 = x0;
    y1 = y;
}
} // namespace DSPLib
