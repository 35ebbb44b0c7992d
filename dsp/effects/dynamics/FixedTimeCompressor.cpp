/*
 * Turns the output, compression and pad knobs into settings for one band engine, with a voicing
 * table for what differs between models. A rate change loads the fixed times and the knobs again.
 * Audio passes the pad and then the engine within the output buffer.
 */
#include "FixedTimeCompressor.h"

#include <cmath>

namespace DSPLib
{
namespace
{
    constexpr float kThresholdSpanDb = 36.0f;
    /** -15 dB. */
    constexpr float kPadGain = 0.1778f;
} // namespace

// The voicing is kept by reference, so the table must outlive the object.
FixedTimeCompressor::FixedTimeCompressor (ParameterTable table, const FixedTimeVoicing& fixedVoicing)
    : FxCommon (table), voicing (fixedVoicing)
{
    onSampleRateChanged();
}

void FixedTimeCompressor::onSampleRateChanged()
{
    // The rate goes first because the engine derives both coefficients from it.
    engine.setSampleRate (getSampleRate());
    engine.setAttackSeconds (voicing.attackSeconds);
    engine.setReleaseSeconds (voicing.releaseSeconds);
    applyAllParameters();
}

void FixedTimeCompressor::reset() { engine.clear(); }

void FixedTimeCompressor::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kOutput: engine.setMakeUpDb (value * voicing.makeUpSpanDb + voicing.makeUpFloorDb); break;
        case kCompression:
        {
            // With lowering on, value 1 gives amount 0 and so -36 dB; value 0 gives 0 dB.
            const float amount = voicing.compressionLowersThreshold ? 1.0f - value : value;
            engine.setThresholdDb (amount * kThresholdSpanDb - kThresholdSpanDb);
            // The 0.1 offset keeps the exponent above zero at knob 0: with ratioExponent 1.5 the
            // ratio runs from about 1.41 to about 31.6.
            const float exponent = 0.9f * value + 0.1f;
            engine.setRatioValue (std::pow (10.0f, exponent * voicing.ratioExponent));
            break;
        }
        case kPad: padGain = value < 0.5f ? 1.0f : kPadGain; break;
        default: break;
    }
}

void FixedTimeCompressor::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [&] (float** in, float** out, int32_t numSamples) {
        // The pad goes into the output first and the engine runs there in place: the input stays
        // untouched.
        for (int32_t i = 0; i < numSamples; ++i)
            out[0][i] = in[0][i] * padGain;
        engine.process (out[0], out[0], uint32_t (numSamples));
    });
}
} // namespace DSPLib
