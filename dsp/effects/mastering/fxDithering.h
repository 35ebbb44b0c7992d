#pragma once

#include "DitheringDSP.h"
#include "effects/dynamics/PeakFollower.h"
#include "framework/FxCommon.h"

#include <atomic>

namespace DSPLib
{
/** "mastering.Dithering": the last stage of a mastering chain. A peak limiter at 1000:1 with a
    10 µs attack, a release knob and an automatic make-up that lifts a limited full-scale peak to
    the ceiling; a safety stage puts any sample that would pass the ceiling exactly on it and lowers
    the gain, which then climbs back towards the make-up over about a second. Then, when switched
    on, dither noise for the chosen output word length.

    Meters (one float each): 8 input peak and 9 output peak (before the dither) of the last 50 ms
    window in dB, 10 the smoothed gain reduction, 12 the deepest reduction of the window in
    progress. One instance per channel. */
class fxDithering : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kThreshold,
        kCeiling,
        kRelease,
        kDitherOn,
        kDitherType,
        kWordLength,
        kDitherBits,
        kNoiseShaping,
        kInputMeter,
        kOutputMeter,
        kReductionMeter,
        kReapplyWordLength,
        kDeepestReductionMeter,
        kNumParameters
    };

    static const ParameterSpec kParameters[kNumParameters];

    static constexpr int32_t kInputBitDepth = 24;

    fxDithering();
    /** Not while processing: attack, release and meter window for the new rate. */
    void onSampleRateChanged() override;
    /** Audio thread: forgets the signal (envelope, lowered gain, window in progress, shaping
        histories); settings and published meters stay. */
    void reset() override;
    /** Any thread, lock-free: ids 8, 9, 10 and 12, one float each. */
    bool readData (int32_t id, void* destination, int32_t size) override;
    int32_t readDataSize (int32_t id) override;

    /** Audio thread (tests). */
    DitheringDSP& getDither() { return dither; }
    float getGain() const { return gain; }
    float getTargetGain() const { return targetGain; }
    int32_t getOutputBitDepth() const { return outputBitDepth; }
    float getAttackCoefficient() const { return follower.getAttackCoefficient(); }
    float getReleaseCoefficient() const { return follower.getReleaseCoefficient(); }

protected:
    void applyParameter (int32_t index, float value) override;
    void processChannels (float** in, float** out, int32_t numSamples) override;

private:
    void updateMakeUp();
    void applyWordLengths();
    void limit (const float* in, float* out, int32_t numSamples);

    DitheringDSP dither;
    float thresholdDb = 0.0f;
    float ceilingDb = 0.0f;
    float ceiling = 1.0f;
    float releaseMs = 1000.0f;
    PeakFollower follower;
    float gain = 1.0f;
    float targetGain = 1.0f;
    int32_t outputBitDepth = 16;
    int32_t ditherBits = 1;
    bool ditherOn = false;

    // Metering: audio thread, published through the atomics.
    float windowLength = 2205.0f;
    int32_t windowCounter = 0;
    float inputPeak = 0.0f;
    float outputPeak = 0.0f;
    float deepestReduction = 0.0f;
    float smoothedReduction = 0.0f;
    std::atomic<float> inputLevelDb { -20.0f };
    std::atomic<float> outputLevelDb { 0.0f };
    std::atomic<float> reductionDb { 0.0f };
    std::atomic<float> deepestReductionDb { 0.0f };
};
} // namespace DSPLib
