/*
 * Checks how a sample rate is mapped to one of the table rates, by nearest ratio and optionally
 * among accepted rates only, and how a table rate is turned into its index, with
 * kFallbackTableRate as the answer when nothing fits.
 */
#include "framework/SampleRate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

using namespace DSPLib;

TEST (TableRates, NearestTableRateGoesByRatio)
{
    struct Case
    {
        float rate;
        float nearest;
    };
    const Case cases[] = {
        { 22050.0f, 22050.0f }, { 32000.0f, 32000.0f }, { 44100.0f, 44100.0f }, { 48000.0f, 48000.0f },
        { 88200.0f, 88200.0f }, { 96000.0f, 96000.0f }, { 11025.0f, 22050.0f }, { 192000.0f, 96000.0f },
        // Between 44100 and 48000 the ratio midpoint is 46009 Hz (the arithmetic one 46050 Hz).
        { 46000.0f, 44100.0f }, { 46030.0f, 48000.0f }, { 64000.0f, 48000.0f }, { 66000.0f, 88200.0f },
        // No rate is near a rate that is not a positive number.
        { 0.0f, kFallbackTableRate }, { -48000.0f, kFallbackTableRate }, { std::nanf (""), kFallbackTableRate },
    };
    for (const auto& c : cases)
        EXPECT_EQ (nearestTableRate (c.rate), c.nearest) << c.rate;
}

TEST (TableRates, NearestTableRateSkipsRatesWithoutTheTable)
{
    const auto not48000 = [] (float tableRate) { return tableRate != 48000.0f; };
    EXPECT_EQ (nearestTableRate (48000.0f, not48000), 44100.0f);
    // With 48000 left out, 88200 is nearer to 64000 (ratio 1.378) than 44100 is (1.451).
    EXPECT_EQ (nearestTableRate (64000.0f, not48000), 88200.0f);
    EXPECT_EQ (nearestTableRate (96000.0f, [] (float) { return false; }), kFallbackTableRate);
}

TEST (TableRates, TableRateIndexFindsEachRate)
{
    for (int i = 0; i < int (std::size (kTableRates)); ++i)
        EXPECT_EQ (tableRateIndex (kTableRates[i]), i);
    // A rate outside the table gets the index of the fallback entry, so the result is still a
    // valid subscript.
    EXPECT_EQ (kTableRates[tableRateIndex (12345.0f)], kFallbackTableRate);
}
