#pragma once

#include "BackwardRead.h"
#include "DelayLine.h"
#include "DelayModulation.h"
#include "Flutter.h"
#include "ModulatedLineRead.h"
#include "SyncedDelay.h"
#include "TapeHead.h"

#include "framework/FiltBiQuad.h"
#include "framework/FiltOnePole.h"
#include "framework/OversampledCurve.h"
#include "framework/PitchShifter.h"
#include "framework/PolynomialCurveSetting.h"

#include <array>
#include <cstdint>
#include <string>

namespace DSPLib
{
/** "ZPDelay.DelayI", the engine of the delay-pedal designer: seven delays behind one mode switch.
    - Digital: one line per channel at time A with feedback A and a soft treble cut (−1.8 dB shelf
      at 1500 Hz) on the output; the dry signal always passes at unity, the echo by the level and
      the pan gains.
    - Analog: the same line, its fed-back echo damped by a 3 kHz one-pole, and the output voiced
      (100 Hz high-pass, dips and lift around 250 and 770 Hz, 4 kHz low-pass).
    - Reverse: the input of each channel through a pitch shifter (−0.5 to +0.5 semitones), recorded
      on the main line and read backwards in segments of half the delay (BackwardRead); the
      shifted signal is the dry signal too, and a 3 kHz one-pole low-passes the output.
    - Stereo and Pingpong: two lines at times A and B, with their own or crossed feedback.
    - Tape and Multi-tap: the input, summed to mono, high-passed at 20 Hz and lightly saturated
      (oversampled, so the saturation does not fold back),
      feeds three or four tape heads (TapeHead) whose sum is added to the dry signal at half level;
      the heads' times bend by a random wow drawn once per block.
    Modes 0 to 4 share one cosine modulation of 0 to 2 ms at 0.1 to 10 Hz; every head runs its own.
    Times are free (0.1 to 3 s) or note values at the tempo, held inside the memory with room for
    the deepest modulation. A mode change clears every line. Stereo effect (channel mode 2):
    channels beyond the second pass dry. */
class FxZuntPedalDelayI : public SyncedDelay
{
public:
    enum Parameter : int32_t
    {
        kMode,
        kSync,
        kDepth,
        kRate,
        kTimeA,
        kFeedbackA,
        kLevel,
        kPan,
        kReverseShape,
        kReversePitch,
        kTimeB,
        kFeedbackB,
        kLevelR,
        kHeadSelection,
        kTapeFeedback,
        kWowRange,
        kHead1Time,
        kHead2Time,
        kHead3Time,
        kHead4Time,
        kHead1Feedback,
        kHead2Feedback,
        kHead3Feedback,
        kHead4Feedback,
        kSpare1,
        kSpare2,
        kSpare3,
        kSpare4,
        kHead1Off,
        kHead2Off,
        kHead3Off,
        kHead4Off,
        kNumParameters
    };

    enum Mode : int32_t
    {
        kDigital,
        kAnalog,
        kReverse,
        kStereo,
        kPingpong,
        kTape,
        kMultiTap,
        kNumModes
    };

    static constexpr int32_t kNumHeads = 4;

    /** The mode a value selects: round(6v). */
    static int32_t modeFor (float value);
    /** The tape-head selection a value sends: int(1000v), formed in float. */
    static int32_t headSelectionFor (float value);
    static std::wstring modeText (float value);
    static std::wstring panText (float value);
    static std::wstring headSelectionText (float value);
    static float plainLaw (float value) { return value; }

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.0f, wordsText (modeText)),
        kSyncOnBelowHalfRow, // kSync
        knob (0.0f), // kDepth: 0 to 2 ms
        knob (0.0f), // kRate: 0.1 to 9.99 Hz
        knob (0.6f), // kTimeA: 0.1 to 3 s, or a note value
        knob (0.6f, numberText (L"%1.1f", plainLaw)),
        knob (1.0f), // kLevel
        knob (0.5f, wordsText (panText)),
        knob (0.0f), // kReverseShape: linear to squared crossfade
        knob (0.5f), // kReversePitch: v − 0.5 semitones
        knob (0.6f), // kTimeB
        knob (0.6f, numberText (L"%1.1f", plainLaw)),
        knob (1.0f), // kLevelR
        knob (0.006f, wordsText (headSelectionText)),
        knob (0.5f), // kTapeFeedback: heads 1 to 3
        knob (0.5f), // kWowRange
        knob (0.0f, numberText (L"%1.1f", plainLaw)), // kHead1Time: 69 to 177 ms
        knob (0.0f, numberText (L"%1.1f", plainLaw)), // kHead2Time: 131 to 337 ms
        knob (0.0f, numberText (L"%1.1f", plainLaw)), // kHead3Time: 189 to 489 ms
        knob (0.0f, numberText (L"%1.1f", plainLaw)), // kHead4Time: 243 to 633 ms
        knob (0.0f, numberText (L"%1.1f", plainLaw)),
        knob (0.0f, numberText (L"%1.1f", plainLaw)),
        knob (0.0f, numberText (L"%1.1f", plainLaw)),
        knob (0.0f, numberText (L"%1.1f", plainLaw)),
        knob (0.0f, numberText (L"%1.1f", plainLaw)), // kSpare1..4: stored, silent
        knob (0.0f, numberText (L"%1.1f", plainLaw)),
        knob (0.0f, numberText (L"%1.1f", plainLaw)),
        knob (0.0f, numberText (L"%1.1f", plainLaw)),
        knob (0.0f, numberText (L"%1.1f", plainLaw)), // kHead1Off..4: Multi-tap runs a head below 0.5
        knob (0.0f, numberText (L"%1.1f", plainLaw)),
        knob (0.0f, numberText (L"%1.1f", plainLaw)),
        knob (0.0f, numberText (L"%1.1f", plainLaw)),
    };

    /** Not on the audio thread: allocates the eight lines (about 8 MiB). */
    FxZuntPedalDelayI();

    /** Not while processing: clears the lines and restarts the main write position, designs the
        filters and the tape stage for the new rate and applies every stored value again (the times,
        the depth and the head times are held in samples). */
    void onSampleRateChanged() override;
    /** Audio thread: silent lines, heads and filters; positions, the modulation and the wow go on. */
    void reset() override;
    /** Audio thread. */
    void process (ProcessBlock& block) override;
    /** Any thread: 2, one instance takes both channels. */
    void getChannelMode (int32_t* mode) override;

    /** Not while processing: restarts the wow's pseudo-random sequence (the runtime's rand of
        0..32767 from this seed; 1 at construction). */
    void seedWow (uint32_t seed) { wow.seed (seed); }
    /** The mode the stored value selects. */
    int32_t getMode() const { return mode; }

protected:
    /** Audio thread (or not processing). */
    void applyParameter (int32_t index, float value) override;
    /** Any thread. */
    float targetFor (int32_t index, float value) override;

private:
    /** The pieces the Reverse and tape modes work through, with scratch of this size. */
    static constexpr int32_t kChunk = 256;

    enum Side
    {
        kLeft,
        kRight
    };

    /** The output filters of one channel. */
    struct ChannelFilters
    {
        FiltBiQuad digitalShelf;
        std::array<FiltBiQuad, 4> analogColour;
        /** Damps Analog's fed-back echo; low-passes Reverse's output. */
        FiltOnePole damping;
    };

    /** Not while processing: every filter at this effect's rate. */
    void designFilters();
    void processBody (const ProcessBlock& block);
    void processMainLine (const ProcessBlock& block, bool stereo);
    void processStereoLines (const ProcessBlock& block, bool stereo);
    void processHeads (const ProcessBlock& block, bool stereo);
    void processReverse (const ProcessBlock& block, bool stereo);
    /** The tape input of n samples from offset: mono sum, 20 Hz high-pass, saturation. */
    void tapeInput (const ProcessBlock& block, bool stereo, int32_t offset, int32_t n);

    int32_t mode = kDigital;
    float depthTarget = 0.0f;
    float rateTarget = 0.1f;
    float feedbackA = 0.6f;
    float feedbackB = 0.6f;
    float levelL = 1.0f;
    float levelR = 1.0f;
    float panGainL = 1.0f;
    float panGainR = 1.0f;

    std::array<DelayLine, 2> mainLines;
    ModulatedLineRead mainRead;
    std::array<DelayLine, 2> stereoLines;
    std::array<ModulatedLineRead, 2> stereoReads;
    DelayModulation modulation;
    /** The newest echo of each side (wet L/R of the main line, A/B of the stereo lines). */
    std::array<float, 2> wet {};
    std::array<ChannelFilters, 2> filters;

    BackwardRead backward;
    float reverseShape = 0.0f;
    std::array<PitchShifter, 2> shifters;
    std::array<std::array<float, kChunk>, 2> shifted {};

    std::array<TapeHead, kNumHeads> heads;
    std::array<float, kNumHeads> headTimes {};
    std::array<bool, kNumHeads> headOff {};
    /** The parameter whose write set each head's feedback last: a rate change applies that one
        again, so re-applying in index order does not hand the shared tape feedback to the heads'
        own rows. */
    std::array<int32_t, kNumHeads> feedbackSource {};
    int32_t headSelection = 6;
    float wowLowest = 0.0f;
    float wowHighest = 0.0f;
    Flutter wow;
    FiltOnePole tapeHighpass;
    OversampledCurve tapeSaturation { kSoftAsymmetricSaturation };
    std::array<float, kChunk> tapeMix {};
};
} // namespace DSPLib
