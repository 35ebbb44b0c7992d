/*
 * Filters audio through a three-band tone control whose gains and crossovers come from precomputed
 * lattices over bass, middle and treble. setType() picks the lattice for a type and rate, and
 * update() blends the cells around the knobs into gains and filter coefficients. process() splits
 * the input with two low-passes and sums the weighted bands. The filters and the smoothed low gain
 * keep their state between calls.
 */
#include "Tonestack.h"

#include "SampleRate.h"
#include "tables/TonestackTables.h"

#include <algorithm>
#include <cmath>

namespace DSPLib
{
namespace
{
struct RateTable
{
    float rate;
    const TonestackTables::Entry* types;
};

constexpr RateTable kRateTables[] = {
    { 22050.0f, TonestackTables::kTypes22050 },
    { 32000.0f, TonestackTables::kTypes32000 },
    { 44100.0f, TonestackTables::kTypes44100 },
    { 48000.0f, TonestackTables::kTypes48000 },
    { 88200.0f, TonestackTables::kTypes88200 },
    { 96000.0f, TonestackTables::kTypes96000 },
};

// tableFor uses a rate's index in kTableRates to index this array, so a different order would pick
// the lattice of another rate.
static_assert (listsTableRatesInOrder (kRateTables), "kRateTables must list the table rates in the order of kTableRates");

/** The table of the rate itself when it has a lattice for the type, else the nearest table rate
    that has one. */
const RateTable& tableFor (float rate, int32_t type)
{
    return kRateTables[tableRateIndex (nearestTableRate (rate, [type] (float tableRate) {
        return kRateTables[tableRateIndex (tableRate)].types[type].lattice != nullptr;
    }))];
}

constexpr float kLowGainGlide = 0.0015f;
} // namespace

Tonestack::Tonestack()
{
    setType (1, kFallbackTableRate);
    update();
}

void Tonestack::setType (int32_t index, float rate)
{
    // An unknown type leaves the type, rate and lattice as they were. A valid one changes the
    // sound only at the next update() or setKnobs().
    if (index < 0 || index >= kNumTypes)
        return;
    type = index;
    sampleRate = rate;
    const RateTable& table = tableFor (rate, index);
    lattice = table.types[index].lattice;
    latticeRate = table.rate;
}

void Tonestack::setKnobs (float newBass, float newMiddle, float newTreble)
{
    bass = newBass;
    middle = newMiddle;
    treble = newTreble;
    update();
}

void Tonestack::update()
{
    struct Axis
    {
        int32_t index; // lower lattice position, 0..3
        float fraction; // weight of the upper position
    };
    const auto axisOf = [] (float knob) {
        // Knob 0.6 gives p = 2.4, so index 2 and fraction 0.4. Knob 1 gives index 3 and fraction
        // 1, which keeps the upper position at 4, the last of the five.
        const float p = 4.0f * (knob > 0.0f ? std::min (knob, 1.0f) : 0.0f); // NaN reads as 0
        const int32_t i = std::min (int32_t (p), int32_t (3));
        return Axis { i, p - float (i) };
    };
    const Axis b = axisOf (bass), m = axisOf (middle), t = axisOf (treble);

    float values[TonestackTables::kValuesPerCell] = {};
    // The three bits of corner choose the lower or upper position on each axis. The eight weights
    // add up to 1, so equal cells blend to their own value.
    for (int32_t corner = 0; corner < 8; ++corner)
    {
        const int32_t db = (corner >> 2) & 1, dm = (corner >> 1) & 1, dt = corner & 1;
        const float weight = (db ? b.fraction : 1.0f - b.fraction) * (dm ? m.fraction : 1.0f - m.fraction)
                           * (dt ? t.fraction : 1.0f - t.fraction);
        // Treble varies fastest: positions 2, 1 and 3 for bass, middle and treble give cell 50 + 5
        // + 3 = 58.
        const float* cell = lattice
                          + TonestackTables::kValuesPerCell * (25 * (b.index + db) + 5 * (m.index + dm) + (t.index + dt));
        for (int32_t v = 0; v < TonestackTables::kValuesPerCell; ++v)
            values[v] += weight * cell[v];
    }
    gLow = values[0];
    gMid = values[1];
    gHigh = values[2];

    // A lattice made for another rate keeps its crossover frequencies: the pole 1 - a becomes
    // (1 - a)^(latticeRate / sampleRate).
    const auto coefficientAtRate = [&] (float a) {
        if (latticeRate == sampleRate || ! (sampleRate > 0.0f))
            return a;
        // With a = 0.1 from a 96000 Hz lattice, running at 192000 Hz gives 1 - 0.9^0.5, about
        // 0.0513.
        return float (1.0 - std::pow (1.0 - double (a), double (latticeRate) / double (sampleRate)));
    };
    const float lowerA = coefficientAtRate (values[3]);
    const float upperA = coefficientAtRate (values[4]);
    lowerSplit.setA (lowerA);
    lowerSplit.setB1 (-(1.0f - lowerA));
    upperSplit.setA (upperA);
    upperSplit.setB1 (-(1.0f - upperA));
}

void Tonestack::process (const float* in, float* out, uint32_t n)
{
    for (uint32_t start = 0; start < n; start += kChunk)
    {
        const uint32_t count = std::min (kChunk, n - start);
        const float* x = in + start;
        float* y = out + start;
        // Both low-passes finish the chunk before any of its output is written, so out may be the
        // same buffer as in.
        lowerSplit.processLowpass (x, lowBand.data(), count);
        upperSplit.processLowpass (x, upperBand.data(), count);
        for (uint32_t i = 0; i < count; ++i)
        {
            const float low = lowBand[i];
            const float upper = upperBand[i];
            const float mid = upper - low;
            const float high = x[i] - upper;
            // Only the low gain glides, covering about 63% of a change in 667 samples; the mid and
            // high gains change at once.
            smoothedLowGain = smoothedLowGain + (gLow - smoothedLowGain) * kLowGainGlide;
            y[i] = smoothedLowGain * low + gMid * mid + gHigh * high;
        }
    }
}
} // namespace DSPLib
