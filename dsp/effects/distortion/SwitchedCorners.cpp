/*
 * Turns knob positions into corner frequencies, designs two one-pole filters from them and runs
 * whichever are switched on; the knob setters need the current sample rate, so they must be called
 * again when it changes.
 */
#include "SwitchedCorners.h"

#include "framework/KnobTaper.h"
#include "framework/SampleRate.h"

namespace DSPLib
{
float SwitchedCorners::highpassHz (float knob)
{
    return knob < 1.0f ? 1230.0f * KnobTaper::defaultLaw (knob) + 20.0f : 1250.0f;
}

float SwitchedCorners::lowpassHz (float knob)
{
    if (knob < 0.5f)
        return 750.0f * KnobTaper::defaultLaw (2.0f * knob) + 500.0f;
    // Just below 0.5 the lower half reaches about 750 * 0.99881 + 500 = 1249 Hz, so it meets this
    // half's 1250 Hz start almost without a jump.
    if (knob < 1.0f)
        return 6750.0f * KnobTaper::defaultLaw (2.0f * (knob - 0.5f)) + 1250.0f;
    return 8000.0f;
}

void SwitchedCorners::setHighpassKnob (float knob, float sampleRate)
{
    highpass.setHighpassFreq (belowNyquist (highpassHz (knob), sampleRate), sampleRate);
}

void SwitchedCorners::setLowpassKnob (float knob, float sampleRate)
{
    lowpass.setLowpassFreq (belowNyquist (lowpassHz (knob), sampleRate), sampleRate);
}

void SwitchedCorners::process (float* y, uint32_t n)
{
    if (highpassOn)
        highpass.processHighpass (y, y, n);
    if (lowpassOn)
        lowpass.processLowpass (y, y, n);
}

void SwitchedCorners::reset()
{
    highpass.reset();
    lowpass.reset();
}
} // namespace DSPLib
