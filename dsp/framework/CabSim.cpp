#include "CabSim.h"

#include "SampleRate.h"
#include "tables/CabSimTables.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace DSPLib
{
namespace
{
struct RateTable
{
    float rate;
    int32_t defaultTapCount;
    int32_t storedLength;
    const CabSimTables::Entry* entries;
};

constexpr RateTable kRateTables[] = {
    { 22050.0f, 471, 472, CabSimTables::kEntries22050 },
    { 32000.0f, 471, 684, CabSimTables::kEntries32000 },
    { 44100.0f, 471, 944, CabSimTables::kEntries44100 },
    { 48000.0f, 512, 1028, CabSimTables::kEntries48000 },
    { 88200.0f, 942, 1888, CabSimTables::kEntries88200 },
    { 96000.0f, 1025, 2060, CabSimTables::kEntries96000 },
};

constexpr int32_t longestStoredLength()
{
    int32_t longest = 0;
    for (const auto& table : kRateTables)
        longest = std::max (longest, table.storedLength);
    return longest;
}

/** The convolution engine cuts long responses into FFT partitions of this many samples: the
    engine's usual block, so whole blocks take the FFT path without a partial partition. */
constexpr int kPartitionBlock = 128;

static_assert (listsTableRatesInOrder (kRateTables), "kRateTables must list the table rates in the order of kTableRates");

/** The table of the rate itself, else of the nearest table rate; with an index, only tables that
    hold a response for that entry count. */
const RateTable& nearestTable (float rate, int32_t index = -1)
{
    return kRateTables[tableRateIndex (nearestTableRate (rate, [index] (float tableRate) {
        return index < 0 || kRateTables[tableRateIndex (tableRate)].entries[index].samples != nullptr;
    }))];
}
} // namespace

CabSim::CabSim()
{
    convolver.prepare (longestStoredLength(), kPartitionBlock);
    setCabinet (1, kFallbackTableRate);
}

void CabSim::setCabinet (int32_t index, float sampleRate)
{
    if (index < 0 || index >= kNumEntries)
        return;
    enabled = index != 0;

    const RateTable& own = nearestTable (sampleRate);
    const RateTable& source = own.entries[index].samples != nullptr ? own : nearestTable (sampleRate, index);
    const CabSimTables::Entry& entry = source.entries[index];
    response = entry.samples;
    responseLength = entry.length;
    storedLength = source.storedLength;
    tapCount = std::min (own.defaultTapCount, storedLength);
    applyTaps();
}

void CabSim::setTapCount (int32_t n)
{
    tapCount = std::clamp (n, int32_t (1), storedLength);
    applyTaps();
}

void CabSim::applyTaps()
{
    const int32_t taps = std::min (tapCount, responseLength);
    if (convolver.getNumTaps() != taps || appliedResponse != response)
        convolver.setTaps (response, taps);
    appliedResponse = response;
}

void CabSim::process (const float* in, float* out, uint32_t n)
{
    if (! enabled)
    {
        if (in != out)
            std::memmove (out, in, size_t (n) * sizeof (float));
        return;
    }
    convolver.process (in, out, int (n));
}
} // namespace DSPLib
