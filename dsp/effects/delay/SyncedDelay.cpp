/*
 * Turns stored time values into seconds, from a linear range or from a note at the current tempo,
 * and into matching text. The derived effect names its time and sync parameters in timing and
 * converts them in targetFor and applyParameter. Tempo changes come back through reapplyTimes,
 * which calls that same applyParameter, so both routes set the delay alike.
 */
#include "SyncedDelay.h"

#include "framework/FormatText.h"

#include <algorithm>

namespace DSPLib
{
SyncedDelay::SyncedDelay (ParameterTable table, DelayTiming delayTiming) : FxCommon (table), timing (delayTiming) {}

bool SyncedDelay::isSynced (SyncConvention convention, float value)
{
    // Exactly 0.5 counts as synced under both conventions.
    return convention == SyncConvention::onAtOrBelowHalf ? value <= 0.5f : value >= 0.5f;
}

bool SyncedDelay::textShowsOn (SyncConvention convention, float value)
{
    // Exactly 0.5 reads as off under both conventions, unlike isSynced; noteTextAtHalf decides
    // which of the two the time text follows.
    return convention == SyncConvention::onAtOrBelowHalf ? value < 0.5f : value > 0.5f;
}

std::wstring SyncedDelay::onBelowHalfText (float value)
{
    return textShowsOn (SyncConvention::onAtOrBelowHalf, value) ? L"ON" : L"OFF";
}

std::wstring SyncedDelay::onAboveHalfText (float value)
{
    return textShowsOn (SyncConvention::onAtOrAboveHalf, value) ? L"ON" : L"OFF";
}

float SyncedDelay::boundedTarget (double samples, float headroom)
{
    // A negative headroom counts as zero, and one larger than the memory yields a target of 0
    // rather than a negative delay.
    const double longest = double (DelayLine::kLongestDistance) - double (std::max (headroom, 0.0f));
    return float (std::min (std::max (samples, 0.0), std::max (longest, 0.0)));
}

bool SyncedDelay::isSynced()
{
    return isSynced (timing.convention, getParameter (timing.syncIndex));
}

bool SyncedDelay::timeTextShowsNote()
{
    const float value = getParameter (timing.syncIndex);
    return timing.noteTextAtHalf ? isSynced (timing.convention, value) : textShowsOn (timing.convention, value);
}

float SyncedDelay::noteSeconds (float value)
{
    return notes.getDelayTime (value, getTempo());
}

double SyncedDelay::linearTimeSeconds (float value, float span, float shortest)
{
    return isSynced() ? double (noteSeconds (value)) : double (span * value + shortest);
}

void SyncedDelay::onTempoChanged()
{
    if (timing.followsTempo)
        reapplyTimes();
}

void SyncedDelay::reapplyTimes()
{
    for (int32_t index : timing.timeIndexes)
        if (index >= 0)
            applyParameter (index, getParameter (index));
}

bool SyncedDelay::isTimeIndex (int32_t index) const
{
    return index >= 0 && std::find (timing.timeIndexes.begin(), timing.timeIndexes.end(), index) != timing.timeIndexes.end();
}

std::wstring SyncedDelay::getParameterText (int32_t index)
{
    if (isTimeIndex (index))
        return timeText (index, getParameter (index));
    return FxCommon::getParameterText (index);
}

std::wstring SyncedDelay::timeText (int32_t index, float value)
{
    if (timeTextShowsNote())
        return notes.getNoteName (value);
    // Converting the target back from samples makes the text show any limit that targetFor
    // applied, not the raw knob value.
    return formatText (L"%1.0fms", double (targetFor (index, value)) / double (getSampleRate()) * 1000.0);
}
} // namespace DSPLib
