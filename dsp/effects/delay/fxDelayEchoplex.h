#pragma once

#include "Flutter.h"
#include "RecirculatingLine.h"
#include "SyncedDelay.h"
#include "TapeStage.h"
#include "VintageEq.h"

#include "framework/ControlGrid.h"
#include "framework/FiltBiQuad.h"
#include "framework/FiltOnePole.h"
#include "framework/FloatBuffer.h"

#include <array>

namespace DSPLib
{
/** "LIVE.Echoplex": a single-head tape delay per channel: input gain, the tape stage, a line with
    its own flutter whose fed-back echo passes a 3 kHz low-pass, two low shelves (2500 and 150 Hz)
    and the vintage voicing on the echoes, and a spread that moves both channels' echoes between
    left and right (0: all left, 0.5: each on its side, 1: all right) while the dry signals never
    cross. Times 80 to 699 ms on the taper, or note values. Stereo effect. */
class fxDelayEchoplex : public SyncedDelay
{
public:
    enum Parameter : int32_t
    {
        kInputGain,
        kFeedback,
        kEchoLevel,
        kTime,
        kHighTone,
        kLowTone,
        kSpread,
        kSync,
        kNumParameters
    };

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.5f), // kInputGain: −15 to +15 dB
        knob (0.6f), // kFeedback: up to 0.85
        knob (0.6f), // kEchoLevel
        knob (0.75f), // kTime: 80 to 699 ms on the taper, or a note value
        knob (0.5f), // kHighTone: ±10 dB below 2500 Hz
        knob (0.5f), // kLowTone: ±10 dB below 150 Hz
        knob (0.5f), // kSpread
        kSyncOnBelowHalfRow, // kSync
    };

    fxDelayEchoplex();
    /** Not while processing. */
    void onSampleRateChanged() override;
    /** Audio thread. */
    void reset() override;
    /** Audio thread. */
    void process (ProcessBlock& block) override;
    /** Any thread: 2, one instance takes both channels. */
    void getChannelMode (int32_t* mode) override;

    /** Control thread: the flutter's generator, for repeatable runs. */
    void seedFlutter (uint32_t seed) { flutter.seed (seed); }

protected:
    /** Audio thread (or not processing). */
    void applyParameter (int32_t index, float value) override;
    /** Any thread. */
    float targetFor (int32_t index, float value) override;

private:
    struct Channel
    {
        RecirculatingLine echo;
        FiltOnePole loopLowpass;
        FiltBiQuad highTone;
        FiltBiQuad lowTone;
        VintageEq voicing;
        TapeStage tape;
        FloatBuffer work;
        float flutterOffset = 0.0f;
    };

    void processBody (const ProcessBlock& block);
    /** One channel's echoes of count samples into out. */
    void renderEchoes (Channel& channel, const float* in, float* out, int32_t count);

    std::array<Channel, 2> channels;
    Flutter flutter;
    ControlGrid clock { ControlGrid::kVoicingStep };
    float inputGain = 1.0f;
    float feedback = 0.51f;
    float echoLevel = 0.6f;
    float spread = 0.5f;
};
} // namespace DSPLib
