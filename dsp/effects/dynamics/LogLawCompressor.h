#pragma once

#include "LogGainLaw.h"
#include "framework/FxCommon.h"

namespace DSPLib
{
/** Base of the pedal compressors on the decibel gain law: owns the law, keeps its fixed times at
    this effect's own rate, and runs each block through the member's stages. One instance per
    channel. */
class LogLawCompressor : public FxCommon
{
public:
    struct Times
    {
        float releaseSeconds;
        /** 0: the attack comes from a knob of the member. */
        float fixedAttackSeconds;
    };

    /** Not while processing: the law's times at the new rate, then every parameter again. */
    void onSampleRateChanged() override;
    /** Audio thread. */
    void reset() override;

    /** Audio thread (tests). */
    const LogGainLaw& getLaw() const { return law; }

protected:
    /** Not while processing; the member then applies its defaults. */
    LogLawCompressor (ParameterTable table, Times times);

    /** Audio thread: the member's stages around the law, on one channel; out only, in read-only. */
    virtual void runStages (const float* in, float* out, uint32_t n) = 0;
    /** Audio thread: the member clears its own stages. */
    virtual void clearStages() {}

    /** The sustain knob's threshold, spanDb below 0 dB at 0 to just under 0 dB at 1. */
    static float sustainThresholdDb (float knob, float spanDb);

    /** Audio thread. */
    void processChannels (float** in, float** out, int32_t numSamples) override;

    LogGainLaw law;

private:
    Times times;
};
} // namespace DSPLib
