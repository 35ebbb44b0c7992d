/*
 * Joins the parameter handling of a pedal to the decibel law; derived classes map the knobs and
 * can add stages around the law.
 */
#include "LogLawCompressor.h"

#include "framework/KnobTaper.h"

namespace DSPLib
{
LogLawCompressor::LogLawCompressor (ParameterTable table, Times fixedTimes) : FxCommon (table), times (fixedTimes)
{
    onSampleRateChanged();
}

void LogLawCompressor::onSampleRateChanged()
{
    // The rate goes first, since both times become coefficients of it.
    law.setSampleRate (getSampleRate());
    law.setReleaseSeconds (times.releaseSeconds);
    // A zero time leaves the attack to a knob of the derived class.
    if (times.fixedAttackSeconds > 0.0f)
        law.setAttackSeconds (times.fixedAttackSeconds);
    applyAllParameters();
}

void LogLawCompressor::reset()
{
    law.clear();
    clearStages();
}

float LogLawCompressor::sustainThresholdDb (float knob, float spanDb)
{
    // A law value of 0.25 with a 40 dB span gives -30 dB; a value of 1 gives 0 dB.
    return KnobTaper::defaultLaw (knob) * spanDb - spanDb;
}

void LogLawCompressor::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [&] (float** in, float** out, int32_t numSamples) {
        runStages (in[0], out[0], uint32_t (numSamples));
    });
}
} // namespace DSPLib
