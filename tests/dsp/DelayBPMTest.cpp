/*
 * Checks the note value table and the delay times computed from it. A parameter from 0 to 1
 * selects one of fourteen entries, whose fraction of a whole note is multiplied by the whole
 * note's length at the tempo, 60 / bpm * 4 seconds. The tests cover the table first, then its
 * index, then the times, with out-of-range input at both levels.
 */
#include "framework/DelayBPM.h"
#include "framework/NoteValueTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace DSPLib;

TEST (NoteValueTable, HoldsTheFourteenNoteValuesInOrder)
{
    struct Row
    {
        const wchar_t* name;
        float fraction;
    };
    const Row expected[] = {
        { L"1/32", 0.03125f }, { L"1/16", 0.0625f },   { L"1/16t", 0.041666668f }, { L"1/16d", 0.09375f },
        { L"1/8", 0.125f },    { L"1/8t", 0.083333336f }, { L"1/8d", 0.1875f },    { L"1/4", 0.25f },
        { L"1/4t", 0.16666667f }, { L"1/4d", 0.375f }, { L"1/2", 0.5f },          { L"1/2t", 0.33333334f },
        { L"1/2d", 0.75f },    { L"1/1", 1.0f },
    };
    // Stops the test before the loop if the size differs, since expected has only fourteen rows to
    // index.
    ASSERT_EQ (NoteValueTable::size, 14);
    ASSERT_EQ (NoteValueTable::entries().size(), 14u);
    for (int32_t i = 0; i < NoteValueTable::size; ++i)
    {
        SCOPED_TRACE (i);
        // Wrapped in a wstring so that the text is compared and not the two pointers.
        EXPECT_EQ (std::wstring (NoteValueTable::at (i).name), expected[i].name);
        EXPECT_EQ (NoteValueTable::at (i).fraction, expected[i].fraction);
    }
    // Triplets are 2/3 and dotted values 3/2 of their straight value.
    EXPECT_FLOAT_EQ (NoteValueTable::at (5).fraction, NoteValueTable::at (4).fraction * 2.0f / 3.0f);
    EXPECT_FLOAT_EQ (NoteValueTable::at (12).fraction, NoteValueTable::at (10).fraction * 1.5f);
}

TEST (NoteValueTable, EveryStepOfThirteenSelectsItsEntry)
{
    for (int32_t k = 0; k <= 13; ++k)
        EXPECT_EQ (NoteValueTable::indexOf (float (k) / 13.0f), k) << k;
    // The index rounds down: 0.999 * 13 is 12.987, which gives 12, so the last entry needs the
    // full 1.0.
    EXPECT_EQ (NoteValueTable::indexOf (0.999f), 12);
    EXPECT_EQ (NoteValueTable::indexOf (1.0f), 13);
}

TEST (NoteValueTable, ValuesOutsideTheRangeAreClampedNeverReadPastTheTable)
{
    // NaN belongs with the low side and selects entry 0.
    for (float value : { -0.5f, -1e30f, -std::numeric_limits<float>::infinity(), std::nanf ("") })
        EXPECT_EQ (NoteValueTable::indexOf (value), 0) << value;
    for (float value : { 1.0001f, 1.5f, 1e30f, std::numeric_limits<float>::infinity() })
        EXPECT_EQ (NoteValueTable::indexOf (value), 13) << value;
    EXPECT_EQ (std::wstring (NoteValueTable::at (-3).name), L"1/32");
    EXPECT_EQ (std::wstring (NoteValueTable::at (14).name), L"1/1");
}

TEST (DelayBPM, WorkedValues)
{
    struct Row
    {
        float value;
        float bpm;
        const wchar_t* name;
        float seconds;
    };
    // First row: 7/13 selects entry 7, a quarter note; a whole note at 120 BPM lasts 60 / 120 * 4
    // = 2 s, and a quarter of it is 0.5 s.
    const Row rows[] = {
        { 7.0f / 13.0f, 120.0f, L"1/4", 0.5f },
        { 7.0f / 13.0f, 60.0f, L"1/4", 1.0f },
        { 1.0f, 60.0f, L"1/1", 4.0f },
        { 2.0f / 13.0f, 100.0f, L"1/16t", 0.1f },
        { 0.0f, 60.0f, L"1/32", 0.125f },
        { 3.0f / 13.0f, 60.0f, L"1/16d", 0.375f },
        { 2.0f / 13.0f, 60.0f, L"1/16t", 0.16666667f },
        { 0.999f, 60.0f, L"1/2d", 3.0f },
    };
    DelayBPM bpm;
    for (const Row& row : rows)
    {
        SCOPED_TRACE (row.value);
        EXPECT_EQ (bpm.getNoteName (row.value), row.name);
        EXPECT_FLOAT_EQ (bpm.getDelayTime (row.value, row.bpm), row.seconds);
    }
    // The product is formed in double and rounded once.
    EXPECT_EQ (bpm.getDelayTime (2.0f / 13.0f, 100.0f), float (double (1.0f / 24.0f) * (60.0 / 100.0 * 4.0)));
}

TEST (DelayBPM, OutOfRangeValuesAndTemposGiveUsableTimes)
{
    DelayBPM bpm;
    EXPECT_EQ (bpm.getNoteName (-2.0f), L"1/32");
    EXPECT_EQ (bpm.getNoteName (9.0f), L"1/1");
    // 9 is clamped to the last entry, 1/1, which lasts 2 s at 120 BPM.
    EXPECT_FLOAT_EQ (bpm.getDelayTime (9.0f, 120.0f), 2.0f);
    // A tempo that is not above 0 counts as the default 60 BPM.
    for (float tempo : { 0.0f, -90.0f, std::nanf ("") })
        EXPECT_FLOAT_EQ (bpm.getDelayTime (7.0f / 13.0f, tempo), 1.0f) << tempo;
}
