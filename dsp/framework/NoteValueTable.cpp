/*
 * Holds the tempo-synced durations and maps a 0..1 control to one of them; out-of-range input is
 * clamped, so what indexOf returns can go straight into at.
 */
#include "NoteValueTable.h"

namespace DSPLib
{
const std::array<NoteValue, NoteValueTable::size> NoteValueTable::table = { {
    { L"1/32", 0.03125f },
    { L"1/16", 0.0625f },
    { L"1/16t", 1.0f / 24.0f },
    { L"1/16d", 0.09375f },
    { L"1/8", 0.125f },
    { L"1/8t", 1.0f / 12.0f },
    { L"1/8d", 0.1875f },
    { L"1/4", 0.25f },
    { L"1/4t", 1.0f / 6.0f },
    { L"1/4d", 0.375f },
    { L"1/2", 0.5f },
    { L"1/2t", 1.0f / 3.0f },
    { L"1/2d", 0.75f },
    { L"1/1", 1.0f },
} };

const NoteValue& NoteValueTable::at (int32_t index)
{
    if (index < 0)
        index = 0;
    else if (index >= size)
        index = size - 1;
    return table[static_cast<std::size_t> (index)];
}

int32_t NoteValueTable::indexOf (float value)
{
    const float scaled = value * float (size - 1);
    if (! (scaled > 0.0f)) // also NaN
        return 0;
    // Tested before the cast, because converting a float too large for int32_t is undefined.
    if (scaled >= float (size - 1))
        return size - 1;
    // 0.5 scales to 6.5 and truncates to 6, "1/8d".
    return int32_t (scaled);
}
} // namespace DSPLib
