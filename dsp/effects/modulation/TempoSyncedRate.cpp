/*
 * Turns a 0..1 note value and a tempo into an LFO rate, the inverse of the note's length: 0.5 s
 * gives 2 Hz.
 */
#include "TempoSyncedRate.h"

#include "ModulationLfo.h"
#include "framework/DelayBPM.h"
#include "framework/NoteValueTable.h"

namespace DSPLib
{
float tempoSyncedRate (float value, float bpm)
{
    const float period = DelayBPM().getDelayTime (value, bpm);
    // A period of 0 or NaN fails the comparison and takes the top rate instead of dividing.
    return clampLfoRate (period > 0.0f ? 1.0f / period : kMaximumLfoRate);
}

const wchar_t* tempoSyncedNoteName (float value)
{
    return NoteValueTable::at (NoteValueTable::indexOf (value)).name;
}
} // namespace DSPLib
