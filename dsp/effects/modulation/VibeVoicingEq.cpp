/*
 * Filters one channel through four fixed biquads in series. design() has to run before the first
 * process() and again for each new sample rate, as the coefficients depend on it.
 */
#include "VibeVoicingEq.h"

#include "framework/SampleRate.h"

namespace DSPLib
{
void VibeVoicingEq::design (float sampleRate)
{
    sections[0].setHighpass (0.0f, belowNyquist (80.0f, sampleRate), 1.24f, sampleRate);
    sections[1].setPeak (-4.05f, belowNyquist (251.0f, sampleRate), 1.0f, sampleRate);
    sections[2].setPeak (1.92f, belowNyquist (774.0f, sampleRate), 0.38f, sampleRate);
    sections[3].setPeak (-2.69f, belowNyquist (1600.0f, sampleRate), 1.0f, sampleRate);
}

void VibeVoicingEq::process (const float* in, float* out, int32_t n)
{
    // A negative n would become a huge count in the uint32_t casts below.
    if (n <= 0)
        return;
    sections[0].process (in, out, uint32_t (n));
    // The first section has moved the signal into out, so the others work there in place.
    for (size_t k = 1; k < sections.size(); ++k)
        sections[k].process (out, out, uint32_t (n));
}

void VibeVoicingEq::reset()
{
    for (FiltBiQuad& section : sections)
        section.reset();
}
} // namespace DSPLib
