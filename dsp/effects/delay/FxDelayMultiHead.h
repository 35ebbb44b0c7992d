#pragma once

#include "DelayGlide.h"
#include "DelayLine.h"
#include "SyncedDelay.h"

namespace DSPLib
{
/** "DelayMultiHead": one memory and three playback heads at one, two and three times a common
    spacing (33 ms to 1 s, or a quarter of a note value), like a tape loop with equally spaced
    heads. A selector picks heads 1+3, 1+2, 2+3 or all three; the heard heads are averaged, fed back
    and mixed with the dry signal. Heads sit at whole samples and glide slowly (about a quarter of a
    second) to a new spacing; all three stay inside the memory at any rate. A rate change returns
    every parameter to its default. One instance per channel. */
class FxDelayMultiHead : public SyncedDelay
{
public:
    enum Parameter : int32_t
    {
        kTime,
        kFeedback,
        kMix,
        kHeads,
        kSync,
        kNumParameters
    };

    /** The selector position shown, 1 to 4. */
    static std::wstring headsText (float value);

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.6f), // kTime: total 0.1 to 3 s (three spacings), or 3/4 of a note value
        knob (0.6f), // kFeedback
        knob (0.6f), // kMix
        knob (0.63f, wordsText (headsText)), // kHeads: selector stops 0, 0.34, 0.63, 1
        kSyncOnBelowHalfRow, // kSync
    };

    FxDelayMultiHead();
    /** Not while processing: clears the memory; the stored values are applied again at the new rate. */
    void onSampleRateChanged() override;
    /** Audio thread. */
    void reset() override;

protected:
    /** Audio thread (or not processing). */
    void applyParameter (int32_t index, float value) override;
    /** Audio thread. */
    void processChannels (float** in, float** out, int32_t numSamples) override;
    /** Any thread. */
    float targetFor (int32_t index, float value) override;
    /** The spacing, or the note. */
    std::wstring timeText (int32_t index, float value) override;

private:
    DelayLine line;
    DelayGlide glide;
    float last = 0.0f;
    float feedback = 0.6f;
    float mix = 0.6f;
    int32_t mode = 2;
};
} // namespace DSPLib
