/*
 * Turns knob positions into three filter designs and runs a buffer through them in series; each
 * setter redesigns only its own band.
 */
#include "ThreeBandEq.h"
#include "framework/SampleRate.h"

#include "DesignerTaper.h"

#include <cmath>

namespace DSPLib
{
float ThreeBandEq::level (float x)
{
    // x = 0.5 gives 0 dB and a factor of 1; x = 1 gives 15 dB, about 5.62.
    return std::pow (10.0f, gainDb (x) / 20.0f);
}

void ThreeBandEq::setLow (float x, float sampleRate)
{
    lowShelf.setLowShelf (gainDb (x), belowNyquist (150.0f, sampleRate), 0.7f, sampleRate);
}

void ThreeBandEq::setMid (float x, float sampleRate)
{
    peak.setPeak (gainDb (x), belowNyquist (2000.0f, sampleRate), 0.7f, sampleRate);
}

void ThreeBandEq::setHigh (float x, float sampleRate)
{
    highShelf.setHighShelf (gainDb (x), belowNyquist (5000.0f, sampleRate), 0.7f, sampleRate);
}

void ThreeBandEq::process (float* buffer, uint32_t n)
{
    lowShelf.process (buffer, buffer, n);
    peak.process (buffer, buffer, n);
    highShelf.process (buffer, buffer, n);
}

void ThreeBandEq::reset()
{
    lowShelf.reset();
    peak.reset();
    highShelf.reset();
}
} // namespace DSPLib
