/*
 * Designs four biquads for one of two voicings and runs them in series over a block; the two
 * middle peaks are common to both voicings.
 */
#include "VintageEq.h"

#include "framework/SampleRate.h"

namespace DSPLib
{
void VintageEq::design (Voicing voicing, float rate)
{
    const bool dark = voicing == Voicing::dark;
    if (dark)
        sections[0].setHighpass (0.0f, belowNyquist (100.0f, rate), 1.0f, rate);
    else
        sections[0].setHighpass (0.0f, belowNyquist (80.0f, rate), 1.24f, rate);
    sections[1].setPeak (-4.05f, belowNyquist (251.0f, rate), 1.0f, rate);
    sections[2].setPeak (1.92f, belowNyquist (774.0f, rate), 0.38f, rate);
    if (dark)
        sections[3].setLowpass (0.0f, belowNyquist (4000.0f, rate), 1.0f, rate);
    else
        sections[3].setPeak (-2.69f, belowNyquist (1600.0f, rate), 1.0f, rate);
}

void VintageEq::process (const float* in, float* out, int32_t n)
{
    if (n <= 0)
        return;
    // Only the first section reads in; the later ones work in place on out, so each filters the
    // result of the one before.
    sections[0].process (in, out, uint32_t (n));
    for (size_t s = 1; s < sections.size(); ++s)
        sections[s].process (out, out, uint32_t (n));
}

void VintageEq::reset()
{
    for (auto& section : sections)
        section.reset();
}
} // namespace DSPLib
