#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace DSPLib
{
/** One tempo-synced duration: its display name and its length as a fraction of a whole note. */
struct NoteValue
{
    const wchar_t* name;
    float fraction;
};

/** The 14 note values of tempo-synced effects, "1/32" to "1/1". Triplet (2/3) and dotted (3/2)
    values follow their straight value, so the fractions are not sorted. Constant-initialised:
    valid before any static constructor runs and never changed, so any thread may read it. */
class NoteValueTable
{
public:
    static constexpr int32_t size = 14;

    /** The entry at index, with the index clamped to 0..13. */
    static const NoteValue& at (int32_t index);
    /** The index of a 0..1 parameter value: trunc(value × 13), the product in single precision,
        so k/13 selects entry k. A value below 0 (or NaN) gives 0, above 1 gives 13. */
    static int32_t indexOf (float value);

    static const std::array<NoteValue, size>& entries() { return table; }

private:
    static const std::array<NoteValue, size> table;
};
} // namespace DSPLib
