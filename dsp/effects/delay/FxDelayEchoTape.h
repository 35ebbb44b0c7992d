#pragma once

#include "Flutter.h"
#include "RecirculatingLine.h"
#include "SyncedDelay.h"
#include "TapeStage.h"

#include "framework/ControlGrid.h"
#include "framework/FiltBiQuad.h"
#include "framework/FloatBuffer.h"
#include "framework/WindowedPeakMeter.h"

#include <array>

namespace DSPLib
{
/** "LIVE.DelayEchoTape": a three-head tape echo. Both inputs are summed to one tape signal,
    metered (50 ms peak windows, data id 0), driven through the tape stage and recorded onto three
    head lines with their own feedback; a head mode picks which heads are heard (mode 7, all
    three, by default, at 150, 285.5 and 414 ms). Flutter, bass and treble shelves, an echo level,
    a left/right placement of the echoes and input and output gains complete it; the output gain
    scales the dry signal too. A tempo change alone leaves synced heads where they are. Stereo
    effect. */
class FxDelayEchoTape : public SyncedDelay
{
public:
    enum Parameter : int32_t
    {
        kInputGain,
        kPlacement,
        kFlutter,
        kHeadMode,
        kBass,
        kTreble,
        kOutputGain,
        kSync,
        kHead1Display,
        kHead2Display,
        kHead3Display,
        kFeedback,
        kEchoLevel,
        kTime,
        kNumParameters
    };

    static std::wstring gainText (float value);
    static std::wstring shelfText (float value);
    static std::wstring placementText (float value);
    static std::wstring headModeText (float value);

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.5f, wordsText (gainText)), // kInputGain: −15 to +15 dB
        knob (0.5f, wordsText (placementText)), // kPlacement: echoes left (0) to right (1)
        knob (0.5f), // kFlutter: the flutter's range
        knob (0.006f, wordsText (headModeText)), // kHeadMode: n × 0.001
        knob (0.5f, wordsText (shelfText)), // kBass: ±12 dB below 125 Hz
        knob (0.5f, wordsText (shelfText)), // kTreble: ±12 dB above 3500 Hz
        knob (0.5f, wordsText (gainText)), // kOutputGain: −15 to +15 dB
        kSyncOnBelowHalfRow, // kSync
        knob (0.5f), // kHead1Display: shows head 1's time
        knob (0.5f), // kHead2Display
        knob (0.5f), // kHead3Display
        knob (0.5f), // kFeedback
        knob (0.5f), // kEchoLevel
        knob (0.75f), // kTime: the three head times
    };

    static constexpr int32_t kHeads = 3;
    static constexpr int32_t kMeterId = 0;

    FxDelayEchoTape();
    /** Not while processing. */
    void onSampleRateChanged() override;
    /** Audio thread: silent heads that glide in again from no delay. */
    void reset() override;
    /** Audio thread. */
    void process (ProcessBlock& block) override;
    /** Any thread: 2, one instance takes both channels. */
    void getChannelMode (int32_t* mode) override;
    /** Control thread: the head texts from the stored values; the others from the table. */
    std::wstring getParameterText (int32_t index) override;
    /** Any thread: the input meter (id 0) as one float, clamped to −20..+3 dB. Writes nothing and
        answers false for another id, no destination or fewer than four bytes. */
    bool readData (int32_t id, void* destination, int32_t size) override;
    /** Any thread. */
    int32_t readDataSize (int32_t id) override;

    /** Control thread: the flutter's generator, for repeatable runs. */
    void seedFlutter (uint32_t seed) { flutter.seed (seed); }

protected:
    /** Audio thread (or not processing). */
    void applyParameter (int32_t index, float value) override;
    /** Any thread. */
    float targetFor (int32_t index, float value) override;

private:
    /** The note positions of the three heads for a time value (synced). */
    static std::array<float, kHeads> notePositions (float value);
    /** Head `head`'s time in samples for the stored switch. */
    float headTarget (int32_t head, float value);
    void processBody (const ProcessBlock& block);

    std::array<RecirculatingLine, kHeads> heads;
    TapeStage tape;
    FiltBiQuad bass;
    FiltBiQuad treble;
    Flutter flutter;
    ControlGrid clock { ControlGrid::kVoicingStep };
    WindowedPeakMeter meter;
    FloatBuffer tapeSignal;
    FloatBuffer wet;
    float inputGain = 1.0f;
    float outputGain = 1.0f;
    float panLeft = 1.0f;
    float panRight = 1.0f;
    float feedback = 0.5f;
    float echoLevel = 0.5f;
    float flutterOffset = 0.0f;
    int32_t headMode = 6;
};
} // namespace DSPLib
