/*
 * Both lookups index the note table the same way, so a value's name and time always agree.
 */
#include "DelayBPM.h"

#include "NoteValueTable.h"

namespace DSPLib
{
namespace
{
    constexpr float defaultTempo = 60.0f;
}

float DelayBPM::getDelayTime (float value, float bpm) const
{
    const float tempo = bpm > 0.0f ? bpm : defaultTempo; // also NaN
    // At 120 BPM a whole note lasts 2 s, so a fraction of 0.25 gives 0.5 s.
    const double wholeNote = (60.0 / double (tempo)) * 4.0;
    return float (double (NoteValueTable::at (NoteValueTable::indexOf (value)).fraction) * wholeNote);
}

std::wstring DelayBPM::getNoteName (float value) const
{
    return NoteValueTable::at (NoteValueTable::indexOf (value)).name;
}
} // namespace DSPLib
