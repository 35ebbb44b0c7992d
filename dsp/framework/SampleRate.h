#pragma once

#include "DesignCeiling.h"

#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>

namespace DSPLib
{
/** The six rates for which the library holds tables. Tables are chosen by exact comparison. */
inline constexpr float kTableRates[] = { 22050.0f, 32000.0f, 44100.0f, 48000.0f, 88200.0f, 96000.0f };

/** The table rate whose tables are complete: the answer when no other rate is nearer. */
inline constexpr float kFallbackTableRate = 44100.0f;

/** The table rate nearest to rate by ratio (the rate itself when it is one of the six), among the
    rates hasTable (float tableRate) accepts; ties go to the lower rate. kFallbackTableRate when none
    is accepted or rate is not a positive number. */
template <typename HasTable>
float nearestTableRate (float rate, HasTable&& hasTable)
{
    float nearest = kFallbackTableRate;
    double nearestDistance = std::numeric_limits<double>::infinity();
    for (float candidate : kTableRates)
    {
        if (! hasTable (candidate))
            continue;
        const double distance = std::fabs (std::log (double (candidate) / double (rate)));
        if (distance < nearestDistance)
        {
            nearestDistance = distance;
            nearest = candidate;
        }
    }
    return nearest;
}

/** The same among all six rates. */
float nearestTableRate (float rate);

/** The position of a table rate in kTableRates; that of kFallbackTableRate for any other rate. */
constexpr int tableRateIndex (float tableRate)
{
    int fallback = 0;
    for (int i = 0; i < int (std::size (kTableRates)); ++i)
    {
        if (kTableRates[i] == tableRate)
            return i;
        if (kTableRates[i] == kFallbackTableRate)
            fallback = i;
    }
    return fallback;
}

/** True when tables holds one entry per table rate, in the order of kTableRates (compared by their
    member rate), so that tableRateIndex indexes it. */
template <typename Table, std::size_t N>
constexpr bool listsTableRatesInOrder (const Table (&tables)[N])
{
    if (N != std::size (kTableRates))
        return false;
    for (std::size_t i = 0; i < N; ++i)
        if (tables[i].rate != kTableRates[i])
            return false;
    return true;
}

/** The highest frequency a fixed design of the amp blocks is placed at: 0.45 of the rate, so that
    every peak, shelf and crossover stays below Nyquist at any rate, 8000 Hz included. */
inline float belowNyquist (float hz, float sampleRate)
{
    return designCeiling (hz, sampleRate, 0.45f);
}

/** Any thread, lock-free: the rate a new effect starts with (44100 at start). Effects design with
    their own rate from then on, and nothing on the audio thread reads this. A rate that is not a
    positive number is ignored. */
float getProcessSampleRate();
void setProcessSampleRate (float rate);
} // namespace DSPLib
