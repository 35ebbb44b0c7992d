#pragma once

#include "SpringAllPass.h"

#include "framework/FiltBiQuad.h"
#include "framework/FxCommon.h"
#include "framework/revmodel.h"

#include <array>
#include <cmath>
#include <string>

namespace DSPLib
{
/** The spring tank shared by the spring reverb models (no type id of its own). A spring is a
    recirculating delay loop whose feedback runs through 30 dispersive allpass sections; it is
    blended with a small room (revmodel) fed from the dry signal, shaped by three first-order
    shelves and a tone filter, and added to the dry input at unity.

    The loop works in passes of kPassLength spring samples, counted across blocks: the feedback
    at each position of a pass is the loop output at that position one pass earlier, so one trip
    round the loop takes loop delay − 1 + kPassLength samples. The passes run on their own grid,
    so the sound never depends on how the host splits its blocks. At 88.2 kHz and above the
    spring runs at half the rate (the first sample of each pair) and holds its answer for both.

    Owners embed it, set its rate with setSampleRate + updateSampleRate, write their voicing with
    setParameter and call process from their own block callback (the writes arrive there). Every
    buffer is a member: processing never allocates. */
class springrevb : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kSpringLevel,
        kRoomLevel,
        kFeedback,
        kLoopDelay,
        kType,
        kMix,
        kShelfALow,
        kShelfAHigh,
        kShelfAFreq,
        kShelfBLow,
        kShelfBHigh,
        kShelfBFreq,
        kRoomShelfLow,
        kRoomShelfHigh,
        kRoomShelfFreq,
        kToneFreq,
        kRoomSize,
        kRoomDamping,
        kRoomWidth,
        kRoomWet,
        kRoomDry,
        kNumParameters
    };

    static float levelDb (float x) { return 30.0f * x - 15.0f; }
    static float feedbackLaw (float x) { return 0.6f + 0.35f * x; }
    static float loopLaw (float x) { return float (loopDelayOf (x)); }
    static float percentLaw (float x) { return 100.0f * x; }
    static float shelfALaw (float x) { return 100.0f + 900.0f * x; }
    static float shelfBLaw (float x) { return 3000.0f + 5000.0f * x; }
    static float toneLaw (float x) { return 1000.0f + 10000.0f * x; }
    static float roomSizeLaw (float x) { return 0.7f + 0.28f * x; }
    static float dampLaw (float x) { return 100.0f * x / 0.4f; }
    static float wetDb (float x) { return 20.0f * std::log10 (3.0f * x); }
    static float dryDb (float x) { return 20.0f * std::log10 (2.0f * x); }
    static std::wstring typeWords (float x) { return x < 0.5f ? L"Reverb Twin" : L"Fender Reverb"; }

    static constexpr ParameterText kLevelText = numberText (L"%1.0f", levelDb, L"dB");
    static constexpr ParameterText kShelfAText = numberText (L"%1.0f", shelfALaw, L"Hz");
    static constexpr ParameterText kShelfBText = numberText (L"%1.0f", shelfBLaw, L"Hz");

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.5f, kLevelText), // kSpringLevel
        knob (0.5f, kLevelText), // kRoomLevel
        knob (0.5f, numberText (L"%1.0f", feedbackLaw)), // kFeedback
        knob (0.5f, numberText (L"%1.0f", loopLaw)), // kLoopDelay: samples
        knob (0.0f, wordsText (typeWords)), // kType: low-pass tone below 0.5, high-pass above
        knob (0.5f, numberText (L"%1.0f%%", percentLaw)), // kMix
        knob (0.5f, kLevelText), // kShelfALow
        knob (0.5f, kLevelText), // kShelfAHigh
        knob (0.5f, kShelfAText), // kShelfAFreq
        knob (0.5f, kLevelText), // kShelfBLow
        knob (0.5f, kLevelText), // kShelfBHigh
        knob (0.5f, kShelfBText), // kShelfBFreq
        knob (0.5f, kLevelText), // kRoomShelfLow
        knob (0.5f, kLevelText), // kRoomShelfHigh
        knob (0.5f, kShelfBText), // kRoomShelfFreq
        knob (0.1f, numberText (L"%1.0f", toneLaw, L"Hz")), // kToneFreq
        knob (0.5f, numberText (L"%1.0f", roomSizeLaw)), // kRoomSize
        knob (0.5f, numberText (L"%1.0f", dampLaw)), // kRoomDamping
        knob (0.5f, numberText (L"%1.0f", percentLaw)), // kRoomWidth
        knob (0.5f, numberText (L"%1.0f", wetDb, L"dB")), // kRoomWet
        knob (0.5f, numberText (L"%1.0f", dryDb, L"dB")), // kRoomDry
    };

    static constexpr int32_t kLineLength = 8820;
    static constexpr int32_t kMaxLoopDelay = 5000;
    /** Spring samples per loop pass. */
    static constexpr int32_t kPassLength = 128;
    /** Samples worked through at once by the room and the shelves; longer blocks run in chunks. */
    static constexpr int32_t kChunkSize = 512;
    static constexpr int kNumSections = 30;
    static constexpr int kNumInputFilters = 4;

    /** Loop delay in samples for a knob value: truncated, at least 1 (a trip needs one sample). */
    static int32_t loopDelayOf (float x);

    springrevb();

    /** Audio thread: takes the parameter writes made since the last block, then adds the wet
        signal of in[0] (or the mean of in[0] and in[1]) to each of the first two channels. Further
        channels pass unchanged. */
    void process (ProcessBlock& block) override;
    /** Audio thread: zeroes the loop line and mutes the room; filters and feedback keep their state. */
    void clear();
    /** Audio thread: everything back to silence (clear, feedback, filters, sections, room). */
    void reset() override;
    /** Any thread: one stereo instance (2). */
    void getChannelMode (int32_t* mode) override
    {
        if (mode != nullptr)
            *mode = 2;
    }
    /** Not while processing: clears, re-sizes the room and redesigns for the own rate. */
    void onSampleRateChanged() override;

    /** The room core, for owners that retune it. */
    revmodel& getRoom() { return room; }
    /** Samples per second the spring path runs at for the own rate. */
    float getSpringRate() const;
    int32_t getLoopDelay() const { return loopDelay; }

protected:
    void applyParameter (int32_t index, float value) override;

private:
    void designFixedFilters();
    void redesignShelf (int shelf);
    void redesignTone();
    /** One spring sample: input filters, loop with its dispersive feedback. */
    float springTick (float x);
    /** At most kChunkSize samples. */
    void processChunk (const ProcessBlock& block, int32_t offset, int32_t n);
    bool isHalfRate() const { return getSampleRate() >= 88199.0f; }

    float springLevel = 1.0f;
    float roomLevel = 1.0f;
    float feedback = 0.775f;
    int32_t loopDelay = 2500;
    bool highpassTone = false;
    float mix = 0.5f;
    struct Shelf
    {
        double lowGain = 1.0, highGain = 1.0, frequency = 1000.0;
        FiltBiQuad filter;
    };
    // Shelf A, shelf B (on the blend), room shelf.
    std::array<Shelf, 3> shelves;
    FiltBiQuad tone;
    std::array<FiltBiQuad, kNumInputFilters> inputFilters;
    std::array<sprAllPassLive, kNumSections> sections;
    revmodel room;

    std::array<double, kLineLength> line {};
    int32_t writeIndex = 0;
    int32_t passPosition = 0;
    bool oddSample = false;
    float lastSpringSample = 0.0f;
    // Loop output of the last kPassLength spring samples, by pass position.
    std::array<float, kPassLength> feedbackBuffer {};

    std::array<float, kChunkSize> mono {};
    std::array<float, kChunkSize> blend {};
    std::array<float, kChunkSize> roomOut {};
};
} // namespace DSPLib
