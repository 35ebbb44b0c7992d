#pragma once

#include "AudioNonLinearCurve.h"
#include "AudioUpDn.h"
#include "PolynomialCurveSetting.h"

#include <cstdint>

namespace DSPLib
{
/** A polynomial curve setting run where its harmonics cannot fold back: the stream is raised by
    factor-2 steps to at least kMinCurveRate, the curve runs there in its anti-derivative kind, and
    the result is lowered back (AudioUpDnCascade: linear phase, flat to a quarter of the stream's
    rate, so the stream comes out a few samples late). For the saturation stages in front of the
    phaser sweep and the tape heads. Construction and design may allocate (not while processing);
    process and reset never do. */
class OversampledCurve
{
public:
    /** The most samples one process call takes. */
    static constexpr uint32_t kMaxChunk = 256;
    /** The curve runs at this rate or above. */
    static constexpr double kMinCurveRate = 170000.0;

    explicit OversampledCurve (const PolynomialCurveSetting& setting);

    /** Not while processing: the steps for a stream at sampleRate; clears the histories. */
    void design (float sampleRate);
    /** Audio thread: n (up to kMaxChunk) samples in place. */
    void process (float* x, uint32_t n);
    /** Audio thread: silence in every history. */
    void reset();

    int32_t getLevels() const { return cascade.getLevels(); }

private:
    AudioNonLinearCurve curve;
    AudioUpDnCascade cascade;
    float previous = 0.0f;
};
} // namespace DSPLib
