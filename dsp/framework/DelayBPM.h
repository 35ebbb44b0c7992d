#pragma once

#include "LibCommon.h"

#include <string>

namespace DSPLib
{
/** Turns a 0..1 sync-time parameter into a note value of NoteValueTable: its length at a tempo
    and its display name. Stateless; any thread. */
class DelayBPM : public LibCommon
{
public:
    /** fraction × (60 / bpm) × 4 seconds, in double precision, rounded to float once. A tempo
        that is not above 0 counts as the default tempo of 60 BPM, so no caller gets an infinite
        or negative time. */
    float getDelayTime (float value, float bpm) const;
    /** The note value's name, e.g. L"1/4d". */
    std::wstring getNoteName (float value) const;
};
} // namespace DSPLib
