#pragma once

#include "StereoImagingDSP.h"

#include "framework/WholeBlockFx.h"

#include <atomic>

namespace DSPLib
{
/** "mastering.stereoImaging": the mastering chain's stereo image control on StereoImagingDSP:
    bass mono below 1 … 430 Hz (the split itself never below 15 Hz), width (side −12 … +12 dB),
    a pan per input channel, channel swap, mono and phase inversion per channel. Every setParameter
    call and every engine setter writes a trace line through the trace sink. One instance takes
    the whole block; a block of one channel passes unchanged. */
class fxStereoImaging : public WholeBlockFx
{
public:
    enum Parameter : int32_t
    {
        kBassMonoFrequency,
        kWidth,
        kLeftPan,
        kRightPan,
        kSwap,
        kMono,
        kInvertLeft,
        kInvertRight,
        kNumParameters
    };

    /** x·429 + 1 Hz: the frequency shown. */
    static float displayedBassHz (float x) { return x * 429.0f + 1.0f; }
    /** The lowest split the engine is given. */
    static constexpr float kMinSplitHz = 15.0f;

private:
    static float widthDb (float x) { return x * 24.0f - 12.0f; }
    static std::wstring leftPanText (float x);
    static std::wstring rightPanText (float x);
    static std::wstring noText (float) { return {}; }

    static constexpr ParameterSpec kSwitchRow = knob (0.0f, wordsText (noText));

public:
    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.0f, numberText (L"%1.1f", displayedBassHz, L"Hz")), // kBassMonoFrequency
        knob (0.5f, numberText (L"%1.1f", widthDb, L"dB")), // kWidth
        knob (0.0f, wordsText (leftPanText)), // kLeftPan
        knob (1.0f, wordsText (rightPanText)), // kRightPan
        kSwitchRow, kSwitchRow, kSwitchRow, kSwitchRow, // kSwap, kMono, kInvertLeft, kInvertRight
    };

    /** Control thread: designs every default at the process-wide rate. */
    fxStereoImaging();

    /** Any thread, lock-free: switches as the base does and has the bass filters cleared on the
        audio thread at the next block. */
    void powerOn (bool on) override;
    /** Not while processing: the bass split designed again at the new rate. */
    void onSampleRateChanged() override;
    /** Audio thread (or not processing). */
    void reset() override;

protected:
    /** Audio thread. */
    void applyParameter (int32_t index, float value) override;
    /** Audio thread. */
    void processWholeBlock (const ProcessBlock& block) override;

private:
    StereoImagingDSP engine;
    float leftPan = -1.0f;
    float rightPan = 1.0f;
    bool invertLeft = false;
    bool invertRight = false;
    float splitHz = kMinSplitHz;
    std::atomic<bool> clearPending { false };
};
} // namespace DSPLib
