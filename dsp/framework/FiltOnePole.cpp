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

void FiltOnePole::processLowpass (const float* in, float* out, uint32_t n)
{
    for (uint32_t i = 0; i < n; ++i)
        out[i] = lowpassSample (in[i]);
}

void FiltOnePole::processHighpass (const float* in, float* out, uint32_t n)
{
    for (uint32_t i = 0; i < n; ++i)
    {
        const float x = in[i];
        y1 = c * (x - x1 + y1);
        x1 = x;
        out[i] = y1;
    }
}

void FiltOnePole::processDcBlocker (const float* in, float* out, uint32_t n)
{
    for (uint32_t i = 0; i < n; ++i)
    {
        const float x = in[i];
        y1 = x - x1 + R * y1;
        x1 = x;
        out[i] = y1;
    }
}
} // namespace DSPLib
