/*
 * Shapes audio with a polynomial curve at a raised rate: design picks the number of doublings, and
 * process lets the cascade call the curve on the raised samples.
 */
#include "OversampledCurve.h"

#include "tables/AliasingTaps.h"

namespace DSPLib
{
OversampledCurve::OversampledCurve (const PolynomialCurveSetting& setting)
    : cascade (kMaxChunk, AliasingTaps::kHalfBandFirstStep, AliasingTaps::kSteepFirstStep)
{
    setting.applyTo (curve);
}

void OversampledCurve::design (float sampleRate)
{
    // At 44100 Hz, 88200 still falls short and 176400 suffices: two levels, if kMaxLevels allows
    // them.
    int32_t levels = 0;
    while (levels < AudioUpDnCascade::kMaxLevels && double (sampleRate) * double (1 << levels) < kMinCurveRate)
        ++levels;
    if (levels != cascade.getLevels())
        cascade.setLevels (levels);
    reset();
}

void OversampledCurve::process (float* x, uint32_t n)
{
    cascade.process (x, n, [this] (float* raised, uint32_t count) {
        curve.processPolynomialAntiderivative (raised, raised, count, previous);
    });
}

void OversampledCurve::reset()
{
    cascade.reset();
    previous = 0.0f;
}
} // namespace DSPLib
