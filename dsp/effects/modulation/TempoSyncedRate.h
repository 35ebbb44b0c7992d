#pragma once

namespace DSPLib
{
/** The LFO rate of a tempo-synced modulation effect: one period per note value of
    NoteValueTable, chosen by the 0..1 value (index int(13 v), held to 0..13), at bpm:
    1 / (fraction × 4 × 60 / bpm) Hz. A tempo that is not above 0 (or NaN) counts as 60 BPM, as
    DelayBPM does, and the result is held to the LFO range. Any thread. */
float tempoSyncedRate (float value, float bpm);

/** The note name the value selects ("1/4", "1/8d"...). */
const wchar_t* tempoSyncedNoteName (float value);
} // namespace DSPLib
