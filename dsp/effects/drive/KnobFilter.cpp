/*
 * Turns a constant design plus a stored knob and frequency into biquad coefficients. Both setters
 * store their value and go through design, so neither loses what the other set.
 */
#include "KnobFilter.h"

#include "framework/SampleRate.h"

namespace DSPLib
{
namespace
{
    constexpr KnobFilterDesign kFlat { KnobFilterShape::peak, 1000.0f, 1.0f, 0.0f };
}

KnobFilter::KnobFilter() : KnobFilter (kFlat) {}

// Only the starting frequency is copied and the design stays referenced; the biquad gets its
// coefficients when design is first called with a rate.
KnobFilter::KnobFilter (const KnobFilterDesign& design) : shape (&design), hz (design.hz) {}

void KnobFilter::setKnob (float newKnob, float sampleRate)
{
    knob = newKnob;
    design (sampleRate);
}

void KnobFilter::setFrequency (float newHz, float sampleRate)
{
    hz = newHz;
    design (sampleRate);
}

float KnobFilter::getGainDb() const
{
    // With -10 dB at zero and 20 dB per knob, a knob of 0.75 gives 5 dB.
    return shape->dbAtZero + shape->dbPerKnob * knob;
}

void KnobFilter::design (float sampleRate)
{
    const float f = belowNyquist (hz, sampleRate);
    switch (shape->shape)
    {
        case KnobFilterShape::peak: filter.setPeak (getGainDb(), f, shape->width, sampleRate); break;
        case KnobFilterShape::lowShelf: filter.setLowShelf (getGainDb(), f, shape->width, sampleRate); break;
        case KnobFilterShape::highShelf: filter.setHighShelf (getGainDb(), f, shape->width, sampleRate); break;
        case KnobFilterShape::highpass: filter.setHighpass (0.0f, f, shape->width, sampleRate); break;
    }
}

void KnobFilter::process (float* y, uint32_t n)
{
    if (shape->highPrecision)
        filter.processHighPrecision (y, y, n);
    else
        filter.process (y, y, n);
}
} // namespace DSPLib
