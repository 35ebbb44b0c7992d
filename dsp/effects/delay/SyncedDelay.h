#pragma once

#include "DelayLine.h"

#include "framework/DelayBPM.h"
#include "framework/FxCommon.h"

#include <array>
#include <cstdint>
#include <string>

namespace DSPLib
{
/** The two ways a delay's sync switch reads: on at or below 0.5 (most delays, free at 1.0) or on at
    or above 0.5 (the short analog delays, free at 0). At exactly 0.5 both are synced, while their
    texts read "OFF" and their time texts show milliseconds. */
enum class SyncConvention
{
    onAtOrBelowHalf,
    onAtOrAboveHalf
};

/** How one delay's times follow its sync switch and the tempo. */
struct DelayTiming
{
    SyncConvention convention = SyncConvention::onAtOrBelowHalf;
    int32_t syncIndex = 0;
    /** The time parameters the switch (and a tempo change) re-apply; -1 marks an unused slot. */
    std::array<int32_t, 2> timeIndexes { { -1, -1 } };
    /** False: a tempo change alone leaves the synced times where they are. */
    bool followsTempo = true;
    /** The time texts show the note at a switch value of exactly 0.5 too. */
    bool noteTextAtHalf = false;
};

/** Base of the fourteen delays: the sync switch, its texts, the note times at the tempo, the time
    texts, and the bound that keeps every target (with the class's modulation headroom) inside the
    memory. A class gives its table, its timing and its target in samples for a time value. */
class SyncedDelay : public FxCommon
{
public:
    /** Control thread: the sync switch's and the time parameters' texts from the stored values;
        the others from the table. */
    std::wstring getParameterText (int32_t index) override;

    /** Whether a switch value syncs, and what the switch text reads. */
    static bool isSynced (SyncConvention convention, float value);
    static bool textShowsOn (SyncConvention convention, float value);
    /** The switch texts, for the tables. */
    static std::wstring onBelowHalfText (float value);
    static std::wstring onAboveHalfText (float value);
    /** The switch rows: on at or below 0.5 and free at 1 (most delays), or on at or above 0.5 and
        free at 0 (the short analog delays). */
    static constexpr ParameterSpec kSyncOnBelowHalfRow = knob (1.0f, wordsText (onBelowHalfText));
    static constexpr ParameterSpec kSyncOnAboveHalfRow = knob (0.0f, wordsText (onAboveHalfText));
    /** The timing of most delays: one time parameter under a switch that syncs at or below 0.5. */
    static constexpr DelayTiming oneTimeTiming (int32_t timeIndex, int32_t syncIndex)
    {
        return { SyncConvention::onAtOrBelowHalf, syncIndex, { { timeIndex, -1 } } };
    }

    /** A target of `samples` held inside the memory with room for `headroom` samples of modulation
        beyond it. */
    static float boundedTarget (double samples, float headroom = 0.0f);

protected:
    SyncedDelay (ParameterTable table, DelayTiming timing);

    /** Audio thread: a tempo change re-applies the times when the class follows the tempo. */
    void onTempoChanged() override;
    /** Audio thread: every time parameter again with its stored value (the switch moved). */
    void reapplyTimes();

    /** Any thread: the stored switch syncs the times. */
    bool isSynced();
    /** Any thread: the note time of a time value at the current tempo, in seconds. */
    float noteSeconds (float value);
    /** Any thread: the seconds of a time value on a linear free range: its note time while the
        stored switch syncs, else span × value + shortest (worked in float). */
    double linearTimeSeconds (float value, float span, float shortest);
    /** Any thread: the target, in samples, that time parameter `index` gives for `value` under the
        stored switch and tempo, at this effect's rate. */
    virtual float targetFor (int32_t index, float value) = 0;
    /** Control thread: the text of a time parameter; by default its note name, else its target in
        whole milliseconds. */
    virtual std::wstring timeText (int32_t index, float value);
    /** Whether the time texts show the note for the stored switch. */
    bool timeTextShowsNote();

    const DelayTiming timing;
    DelayBPM notes;

private:
    bool isTimeIndex (int32_t index) const;
};
} // namespace DSPLib
