/*
 * Runs the first channel through eight peaks in series and then scales it by the level; filters
 * are designed only when a knob or the sample rate changes, never per block.
 */
#include "zuntPeaveyEQ.h"

#include "framework/SampleRate.h"

#include "BiQuadCascade.h"
#include "DesignerTaper.h"

#include <algorithm>
#include <cmath>

namespace DSPLib
{
namespace
{
    /** Knob 0..1 to −15 .. +15 dB, in double. */
    double knobToDb (float x) { return double (x) * 30.0 - 15.0; }
} // namespace

zuntPeaveyEQ::zuntPeaveyEQ() : FxCommon (kParameters)
{
    applyDefaults();
}

std::wstring zuntPeaveyEQ::knobDbText (float x)
{
    return formatText (L"%1.1fdB", knobToDb (x));
}

void zuntPeaveyEQ::onSampleRateChanged()
{
    applyAllParameters();
}

void zuntPeaveyEQ::applyParameter (int32_t index, float value)
{
    if (index == kLevel)
        level = DesignerTaper::dbToGain (knobToDb (value));
    else if (index >= kFirstBand && index < kFirstBand + kNumBands)
    {
        // For example, index 5 at knob 0.75 becomes +7.5 dB at 2000 Hz, while at an 8 kHz rate the
        // 6400 Hz band moves down to 3600 Hz.
        const float hz = belowNyquist (kBandFrequenciesHz[size_t (index - kFirstBand)], getSampleRate());
        bands[size_t (index - kFirstBand)].setPeak (float (knobToDb (value)), hz, kBandQ, getSampleRate());
    }
}

void zuntPeaveyEQ::reset()
{
    for (FiltBiQuad& band : bands)
        band.reset();
}

void zuntPeaveyEQ::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [&] (float** in, float** out, int32_t numSamples) {
        // A negative count is raised to 0 first, as the unsigned conversion would turn −1 into
        // over four billion samples.
        const auto n = uint32_t (std::max (numSamples, int32_t (0)));
        BiQuadCascade::process (bands.data(), bands.size(), nullptr, in[0], out[0], n);
        for (uint32_t i = 0; i < n; ++i)
            out[0][i] *= level;
    });
}
} // namespace DSPLib
