#pragma once

#include "TremoloKernel.h"

#include "framework/FxCommon.h"

#include <string>

namespace DSPLib
{
/** How one tempo-following tremolo differs from its twin: the free-rate law and whether the synced
    rate prints its own trace line. */
struct TremulatorVoicing
{
    /** Hz for a 0..1 rate value while sync is off. */
    float (*freeRate) (float value);
    bool tracesSyncedRate;
    /** The construction also sets the switch off through the setter (with its lines). */
    bool setsSyncAtConstruction;
};

/** The tempo-following tremolos: depth 0..2, a free or note-synced rate, a sync switch; 60 % of the
    output is the modulated signal. Every setter call prints its line (and what it re-applies) on the
    calling thread. One instance per channel. */
class TremulatorTremolo : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kDepth,
        kRate,
        kSync,
        kNumParameters
    };

    static std::wstring onOffText (float value);

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.6f),         // kDepth: target depth 2 v
        knob (0.4f),         // kRate: free law, or the note of 1 - v; text from the instance
        knob (0.0f, wordsText (onOffText)), // kSync: on at 0.5 or more
    };

    /** Control thread: the rate shows its note while sync reads "ON". */
    std::wstring getParameterText (int32_t index) override;
    /** Any thread, lock-free: the tempo, and the synced rate's trace at it. */
    void setTempo (float bpm) override;

    /** The note a synced rate value selects: entry int((1 - v) × 13). */
    static const wchar_t* noteName (float value);

protected:
    explicit TremulatorTremolo (TremulatorVoicing voicing);

    /** Audio thread. */
    void applyParameter (int32_t index, float value) override;
    /** Audio thread: a synced rate follows the tempo. */
    void onTempoChanged() override;
    /** Audio thread. */
    void processChannels (float** in, float** out, int32_t numSamples) override;
    /** Calling thread: the lines that a write re-applies. */
    void afterParameterQueued (int32_t index, float value) override;

private:
    static bool syncs (float value) { return value >= 0.5f; }
    /** Any thread: the rate in Hz that a rate value gives under a sync value, at the stored tempo. */
    float rateFor (float value, float sync);
    /** Calling thread: the line of the synced rate for the stored values. */
    void traceSyncedRate();

    const TremulatorVoicing voicing;
    TremoloKernel kernel;
};
} // namespace DSPLib
