#pragma once

#include <array>
#include <cstddef>

namespace qm::device
{
/** Which block parameter a control of the unit moves, by the type of the block it acts on. The
    tables are constant data, complete before main and never changed, so any thread may read them
    without a lock. */

/** One inner entry: a block code (or a tonestack type) and the parameter index it gives; -1 as
    the index means the control has no parameter on that block type. */
struct ControlCodeEntry
{
    int key;
    int parameterIndex;
};

/** One outer row: a notification kind or unit control code and its four inner entries. */
struct ControlCodeRow
{
    int key;
    std::array<ControlCodeEntry, 4> entries;

    /** Any thread: the entry of the key, or null. */
    constexpr const ControlCodeEntry* find (int inner) const
    {
        for (const auto& entry : entries)
            if (entry.key == inner)
                return &entry;
        return nullptr;
    }
};

/** A table of rows ordered by their outer key. */
template <std::size_t Rows>
struct ControlCodeTable
{
    std::array<ControlCodeRow, Rows> rows;

    /** Any thread: the row of the key, or null. */
    constexpr const ControlCodeRow* find (int outer) const
    {
        for (const auto& row : rows)
            if (row.key == outer)
                return &row;
        return nullptr;
    }
};

/** Notification kind -> block code of the current preamp (kind 12) or power amp (kind 14). */
constexpr ControlCodeTable<2> DeviceParamTable { { {
    { 12, { { { 0, 9 }, { 1, -1 }, { 2, 0 }, { 3, -1 } } } },
    { 14, { { { 8, 11 }, { 9, 9 }, { 10, 7 }, { 11, 6 } } } },
} } };

/** Unit control code -> block code of the current preamp. */
constexpr ControlCodeTable<3> PreampKnobTable { { {
    { 2, { { { 0, 14 }, { 1, 7 }, { 2, 5 }, { 3, 5 } } } },
    { 3, { { { 0, 15 }, { 1, 8 }, { 2, 7 }, { 3, 6 } } } },
    { 7, { { { 0, 13 }, { 1, 4 }, { 2, 4 }, { 3, 2 } } } },
} } };

/** Unit control code -> block code of the current power amp. */
constexpr ControlCodeTable<4> PowerAmpKnobTable { { {
    { 4, { { { 8, 0 }, { 9, 1 }, { 10, 1 }, { 11, 0 } } } },
    { 5, { { { 8, 5 }, { 9, -1 }, { 10, 4 }, { 11, 4 } } } },
    { 10, { { { 8, 13 }, { 9, 10 }, { 10, 6 }, { 11, 7 } } } },
    { 11, { { { 8, 2 }, { 9, 2 }, { 10, 2 }, { 11, 3 } } } },
} } };

/** The tonestack type that stands for every type without an entry of its own. */
constexpr int kAnyTonestackType = -1;

/** Unit control code -> type of the current tonestack block (round (parameter 0 x 1000)). */
constexpr ControlCodeTable<3> TonestackKnobTable { { {
    { 8, { { { kAnyTonestackType, 1 }, { 9, 1 }, { 10, 1 }, { 14, 1 } } } },
    { 9, { { { kAnyTonestackType, 2 }, { 9, 3 }, { 10, 3 }, { 14, 3 } } } },
    { 12, { { { kAnyTonestackType, 3 }, { 9, 4 }, { 10, 4 }, { 14, 5 } } } },
} } };

/** Any thread: the parameter a class-18 notification of this kind moves on the block; -1 when the
    kind or the block code has no entry. */
int lookupDeviceParam (int blockCode, int notificationKind);

/** Any thread: whether the preamp, power-amp or tonestack table maps this control code. */
bool hasKnobParamMap (int controlCode);
bool hasKnobParamMap2 (int controlCode);
bool hasKnobValueMap (int controlCode);

/** Any thread: false when the preamp (lookupKnobParam) or power-amp (lookupKnobParam2) table lacks
    the control code; else true with the block code's entry, or 0 when the block code has none. */
bool lookupKnobParam (int controlCode, int blockCode, int& parameterIndex);
bool lookupKnobParam2 (int controlCode, int blockCode, int& parameterIndex);

/** Any thread: false when the tonestack table lacks the control code; else true with the type's
    entry, or the entry that stands for any type. */
bool lookupKnobValue (int controlCode, int tonestackType, int& parameterIndex);
} // namespace qm::device
