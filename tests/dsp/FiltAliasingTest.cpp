/*
 * Checks the committed low-pass tap tables against their stated gain, band edges and phase, and
 * then the filter that selects and runs them. The helpers work on the frequency response of the
 * raw taps, taken at the raised rate, so the table tests need no filter object. One list of
 * expected properties serves both the table test and the impulse test, which feeds an impulse
 * through the filter and expects the same taps back. The remaining filter tests cover selection by
 * rate and factor, the input history across a table change, and allocation.
 */
#include "AllocationCounter.h"
#include "FirReference.h"
#include "TestSignals.h"

#include "framework/FiltAliasing.h"
#include "framework/tables/AliasingTaps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <string>
#include <vector>

using namespace DSPLib;
using testsupport::firResponseAt;

namespace
{
constexpr double kPi = 3.14159265358979323846;
// Marks a row that states no stop band. NaN compares unequal even to itself, so the test has to
// ask std::isnan.
constexpr double kNoStopBand = std::numeric_limits<double>::quiet_NaN();

// Sets which phase check a table gets: exact equality with its own reversal, a required difference
// from the reversal with a group delay constant to within a sample, or no zeros outside the unit
// circle.
enum class Phase { symmetric, nearlySymmetric, minimum };

/** What each table must be. Band edges are at the raised rate, in Hz; the stop band runs from
    stopFrom to the raised Nyquist. */
struct TableSpec
{
    float rate;
    int factor, numTaps;
    double dcGain, minus3dB, minus40dB, stopFrom, stopBelowDb;
    Phase phase;
    int peakIndex; // -1: not stated
};

// From 44100 Hz upwards the tables of one factor share their band edges in Hz, so the tap count
// grows with the rate: 22 taps at 44100 Hz and 44 at 88200 Hz for factor 2. dcGain is the plain
// sum of the taps.
const TableSpec kSpecs[] = {
    { 22050.0f, 2, 22, 1.0731, 10600.0, 13700.0, kNoStopBand, kNoStopBand, Phase::symmetric, -1 },
    { 32000.0f, 2, 32, 0.9257, 13400.0, 16200.0, kNoStopBand, kNoStopBand, Phase::symmetric, -1 },
    { 44100.0f, 2, 22, 1.0766, 15100.0, 21400.0, 22050.0, -53.0, Phase::symmetric, 10 },
    { 48000.0f, 2, 24, 1.0766, 15100.0, 21400.0, 22050.0, -53.0, Phase::nearlySymmetric, -1 },
    { 88200.0f, 2, 44, 1.0766, 15100.0, 21400.0, 22050.0, -53.0, Phase::nearlySymmetric, -1 },
    { 96000.0f, 2, 48, 1.0766, 15100.0, 21400.0, 22050.0, -53.0, Phase::nearlySymmetric, -1 },
    { 44100.0f, 3, 35, 0.9943, 14900.0, 20800.0, 22050.0, -54.0, Phase::minimum, 6 },
    { 48000.0f, 3, 38, 0.9943, 14900.0, 20800.0, 22050.0, -54.0, Phase::minimum, 7 },
    { 88200.0f, 3, 68, 0.9943, 14900.0, 20800.0, 22050.0, -54.0, Phase::minimum, 13 },
    { 96000.0f, 3, 75, 0.9943, 14900.0, 20800.0, 22050.0, -54.0, Phase::minimum, 14 },
};

constexpr double kBandEdgeToleranceHz = 150.0; // "about"

// Gives the absolute level, not the level relative to zero frequency. A table whose taps sum to
// 1.0766 starts at about +0.64 dB, and the −3 and −40 dB edges are measured from 0 dB all the
// same.
double levelDb (const AliasingTaps::Table& table, double frequency)
{
    const double raised = double (table.sampleRate) * table.factor;
    return testsupport::toDb (std::abs (firResponseAt (table.taps, size_t (table.numTaps), frequency, raised)));
}

/** First frequency (10 Hz steps) at which the level falls below threshold. */
double firstBelow (const AliasingTaps::Table& table, double thresholdDb)
{
    // The scan stops at the first crossing, so ripple that rises above the threshold again further
    // up goes unnoticed here; the stop-band check covers that. A threshold that is not crossed
    // gives −1, which fails the band edge comparison.
    for (double f = 0.0; f < table.sampleRate * table.factor / 2.0; f += 10.0)
        if (levelDb (table, f) < thresholdDb)
            return f;
    return -1.0;
}

/** Turns of H(e^jw) round the origin as w runs once round the circle: the number of zeros
    outside the unit circle (a trailing zero tap is no zero of the filter). Zero means minimum
    phase. */
double windingTurns (const AliasingTaps::Table& table)
{
    size_t n = size_t (table.numTaps);
    while (n > 0 && table.taps[n - 1] == 0.0f)
        --n;
    // std::arg gives an angle within half a turn, so the response must turn by less than that from
    // one step to the next. With 65536 steps even 75 taps add only about a thousandth of a turn of
    // delay per step.
    constexpr int kSteps = 1 << 16;
    double turns = 0.0;
    auto previous = firResponseAt (table.taps, n, 0.0, 1.0);
    for (int i = 1; i <= kSteps; ++i)
    {
        const auto h = firResponseAt (table.taps, n, double (i) / kSteps, 1.0);
        // Taking the angle of the ratio gives the change of phase directly, so there is no jump at
        // ±π to unwrap. The sum is a whole number of turns up to rounding, since the last point
        // meets the first again.
        turns += std::arg (h / previous) / (2.0 * kPi);
        previous = h;
    }
    return turns;
}

/** Largest minus smallest group delay, in samples, over the pass band up to upTo Hz. */
double groupDelaySpread (const AliasingTaps::Table& table, double upTo)
{
    const double raised = double (table.sampleRate) * table.factor;
    constexpr double kStep = 50.0;
    // The extremes start beyond any real delay. upTo has to be at least 150 Hz, or the loop does
    // not run and the result is a large negative number that would pass an upper bound.
    double lowest = 1e9, highest = -1e9;
    auto previous = firResponseAt (table.taps, size_t (table.numTaps), 100.0, raised);
    for (double f = 100.0 + kStep; f <= upTo; f += kStep)
    {
        const auto h = firResponseAt (table.taps, size_t (table.numTaps), f, raised);
        // Group delay is minus the change of phase over the change of angular frequency, here 2π ·
        // 50 / raised radians per sample. A delay of 10.5 samples at 88200 Hz turns the phase by
        // only 0.006 of a turn per step, far from where the angle would wrap.
        const double delay = -std::arg (h / previous) / (2.0 * kPi * kStep / raised);
        lowest = std::min (lowest, delay);
        highest = std::max (highest, delay);
        previous = h;
    }
    return highest - lowest;
}

std::string labelOf (float rate, int factor)
{
    return std::to_string (int (rate)) + " Hz x" + std::to_string (factor);
}
} // namespace

// The committed tables hold every property their design must have.
TEST (AliasingTaps, TablesMeetTheirDescription)
{
    for (const auto& spec : kSpecs)
    {
        SCOPED_TRACE (labelOf (spec.rate, spec.factor));
        const auto* table = AliasingTaps::find (spec.rate, spec.factor);
        // The pointer is dereferenced from here on, so a null must end the test rather than just
        // be recorded. The rows after it then go unchecked.
        ASSERT_NE (table, nullptr);
        ASSERT_EQ (table->numTaps, spec.numTaps);
        EXPECT_LE (table->numTaps, AliasingTaps::kMaxTaps);

        // The response at zero frequency is the sum of the taps. The bound of 5e-5 is half a unit
        // in the fourth decimal, the precision of the listed gains.
        double sum = 0.0;
        for (int k = 0; k < table->numTaps; ++k)
            sum += table->taps[k];
        EXPECT_NEAR (sum, spec.dcGain, 5e-5);

        EXPECT_NEAR (firstBelow (*table, -3.0), spec.minus3dB, kBandEdgeToleranceHz);
        EXPECT_NEAR (firstBelow (*table, -40.0), spec.minus40dB, kBandEdgeToleranceHz);
        if (! std::isnan (spec.stopFrom))
        {
            // The worst level over the whole stop band has to stay below the limit, so a single
            // lobe that sticks out fails the table.
            double worst = -400.0;
            for (double f = spec.stopFrom; f <= spec.rate * spec.factor / 2.0; f += 25.0)
                worst = std::max (worst, levelDb (*table, f));
            EXPECT_LT (worst, spec.stopBelowDb);
        }

        const std::vector<float> taps (table->taps, table->taps + table->numTaps);
        switch (spec.phase)
        {
            case Phase::symmetric:
                EXPECT_EQ (taps, std::vector<float> (taps.rbegin(), taps.rend()));
                break;
            case Phase::nearlySymmetric:
                EXPECT_NE (taps, std::vector<float> (taps.rbegin(), taps.rend()));
                // 12 kHz lies inside the pass band, whose −3 dB point is at 15.1 kHz for these
                // tables. Further up, where the response gets small, the phase says little.
                EXPECT_LT (groupDelaySpread (*table, 12000.0), 1.0); // linear phase within a sample
                break;
            case Phase::minimum:
                EXPECT_NEAR (windingTurns (*table), 0.0, 1e-6);
                break;
        }
        if (spec.peakIndex >= 0)
        {
            // max_element returns the first of equal maxima. The symmetric 22-tap table has its
            // two largest taps at 10 and 11, so the index stated for it is 10.
            EXPECT_EQ (std::max_element (taps.begin(), taps.end()) - taps.begin(), spec.peakIndex);
        }
    }
}

// The minimum-phase check itself: it counts the zeros outside the unit circle.
TEST (AliasingTaps, WindingCountsZerosOutsideTheUnitCircle)
{
    // The first filter, 1 − 0.5/z, has its zero at z = 0.5, inside the circle, and ends in a zero
    // tap so that the trimming runs too. The second, −0.5 + 1/z, has its zero at z = 2, outside.
    const float inside[] = { 1.0f, -0.5f, 0.0f }, outside[] = { -0.5f, 1.0f };
    EXPECT_NEAR (windingTurns ({ 1.0f, 1, 3, inside }), 0.0, 1e-6);
    // The sign of the turn follows the direction in which the circle is run through, so only its
    // size is compared.
    EXPECT_NEAR (std::fabs (windingTurns ({ 1.0f, 1, 2, outside })), 1.0, 1e-6);
}

TEST (AliasingTaps, HoldTheGivenValues)
{
    const auto* twice = AliasingTaps::find (44100.0f, 2);
    ASSERT_NE (twice, nullptr);
    // The literals must match to the last bit. Taps 10 and 11 are the equal middle pair of the 22.
    EXPECT_EQ (twice->taps[0], -0.004654303f);
    EXPECT_EQ (twice->taps[10], 0.3582415f);
    EXPECT_EQ (twice->taps[11], 0.3582415f);

    const auto* thrice = AliasingTaps::find (44100.0f, 3);
    ASSERT_NE (thrice, nullptr);
    EXPECT_EQ (thrice->taps[0], 0.004707902f);
    EXPECT_EQ (thrice->taps[6], 0.2200892f);
    // The last of the 35 taps is zero, the case windingTurns trims.
    EXPECT_EQ (thrice->taps[34], 0.0f);
}

TEST (AliasingTaps, RippleOf32000HzReachesPlus1Point3Db)
{
    const auto* table = AliasingTaps::find (32000.0f, 2);
    ASSERT_NE (table, nullptr);
    double highest = -100.0;
    // The peak is well above the level at zero frequency, which is about −0.67 dB for a tap sum of
    // 0.9257, so the pass band has to be searched up to its −3 dB edge.
    for (double f = 0.0; f <= 13400.0; f += 10.0)
        highest = std::max (highest, levelDb (*table, f));
    EXPECT_NEAR (highest, 1.3, 0.02);
}

TEST (AliasingTaps, OnlyTheTenTablesExist)
{
    // find wants an exact rate and factor and gives null otherwise. Falling back to the nearest
    // rate is the work of FiltAliasing::setFactor, tested below.
    EXPECT_EQ (AliasingTaps::find (32000.0f, 3), nullptr);
    EXPECT_EQ (AliasingTaps::find (22050.0f, 3), nullptr);
    EXPECT_EQ (AliasingTaps::find (44100.0f, 4), nullptr);
    EXPECT_EQ (AliasingTaps::find (192000.0f, 2), nullptr);
}

// The steps of AudioUpDnCascade: odd-length linear-phase low-passes, flat to their pass edge and
// down to their stop band from its edge, half-band ones with every second tap zero but the centre.
// Edges are fractions of the rate the taps run at.
TEST (AliasingTaps, CascadeStepsMeetTheirDescription)
{
    struct StepSpec
    {
        const char* name;
        const AliasingTaps::Step& step;
        double passTo, rippleDb, stopFrom, stopBelowDb;
        bool halfBand;
    };
    // The edges of the half-band steps mirror each other about a quarter of the rate: 1/8 + 3/8
    // and 1/16 + 7/16 both make 1/2. The steep step has no such symmetry and so no zero taps to
    // check.
    const StepSpec specs[] = {
        { "steep first", AliasingTaps::kSteepFirstStep, 1.0 / 8.0, 0.002, 1.0 / 4.0, -90.0, false },
        { "half-band first", AliasingTaps::kHalfBandFirstStep, 1.0 / 8.0, 0.001, 3.0 / 8.0, -100.0, true },
        { "half-band", AliasingTaps::kHalfBandStep, 1.0 / 16.0, 0.002, 7.0 / 16.0, -90.0, true },
    };
    for (const auto& spec : specs)
    {
        SCOPED_TRACE (spec.name);
        const AliasingTaps::Step& step = spec.step;
        ASSERT_EQ (step.numTaps % 2, 1);
        ASSERT_LE (step.numTaps, AliasingTaps::kMaxStepTaps);
        const int centre = step.numTaps / 2;
        for (int k = 0; k < step.numTaps; ++k)
        {
            EXPECT_EQ (step.taps[k], step.taps[step.numTaps - 1 - k]) << k;
            // Zeros are expected at even distances from the centre. With 7 taps the centre is 3,
            // and taps 1 and 5 must be zero. The test also holds left of the centre, as −2 % 2 is
            // 0.
            const bool zero = spec.halfBand && k != centre && (k - centre) % 2 == 0;
            EXPECT_TRUE (! zero || step.taps[k] == 0.0f) << k;
        }
        EXPECT_TRUE (! spec.halfBand || step.taps[centre] == 0.5f);
        double worstPass = 0.0, worstStop = -400.0;
        // 1/8192 is a power of two, so the sum stays exact and the scan hits the edges 1/8, 1/4,
        // 3/8, 7/16 and 1/2 precisely. Frequencies between passTo and stopFrom are not judged.
        for (double f = 0.0; f <= 0.5; f += 1.0 / 8192.0)
        {
            const double db = testsupport::toDb (std::abs (firResponseAt (step.taps, size_t (step.numTaps), f, 1.0)));
            if (f <= spec.passTo)
                worstPass = std::max (worstPass, std::fabs (db));
            if (f >= spec.stopFrom)
                worstStop = std::max (worstStop, db);
        }
        EXPECT_LT (worstPass, spec.rippleDb);
        EXPECT_LT (worstStop, spec.stopBelowDb);
    }
}

TEST (FiltAliasingAtRate, SetFactorSelectsByRateAndFactor)
{
    struct Case
    {
        float rate;
        int requested, factor;
        float tableRate;
        int tableFactor;
    };
    // Each row gives the rate, the factor asked for, the factor the filter must report, and then
    // the table it must use.
    const Case cases[] = {
        { 44100.0f, 2, 2, 44100.0f, 2 }, { 44100.0f, 3, 3, 44100.0f, 3 }, { 48000.0f, 3, 3, 48000.0f, 3 },
        { 88200.0f, 2, 2, 88200.0f, 2 }, { 96000.0f, 3, 3, 96000.0f, 3 },
        // Factor 3 has no table at 32000 and 22050 Hz: the filter stays at factor 2.
        { 32000.0f, 3, 2, 32000.0f, 2 }, { 22050.0f, 3, 2, 22050.0f, 2 }, { 32000.0f, 7, 2, 32000.0f, 2 },
        // Rates without tables use the nearest table rate, with its rules.
        { 16000.0f, 3, 2, 22050.0f, 2 }, { 30000.0f, 3, 2, 32000.0f, 2 }, { 50000.0f, 3, 3, 48000.0f, 3 },
        { 192000.0f, 2, 2, 96000.0f, 2 }, { 192000.0f, 3, 3, 96000.0f, 3 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (labelOf (c.rate, c.requested));
        FiltAliasing filter;
        filter.setFactor (c.requested, c.rate);
        EXPECT_EQ (filter.getFactor(), c.factor);
        // This compares addresses, not values: the filter has to point into the table itself.
        EXPECT_EQ (filter.getTaps(), AliasingTaps::find (c.tableRate, c.tableFactor)->taps);
    }
}

TEST (FiltAliasingAtRate, ConstructionTakesFactorTwoAtTheFallbackRateUntilTheOwnerSelects)
{
    FiltAliasing filter;
    EXPECT_EQ (filter.getFactor(), 2);
    EXPECT_EQ (filter.getTaps(), AliasingTaps::find (44100.0f, 2)->taps);
    for (float rate : { 22050.0f, 32000.0f, 44100.0f, 96000.0f })
    {
        filter.setFactor (2, rate);
        EXPECT_EQ (filter.getFactor(), 2);
        EXPECT_EQ (filter.getTaps(), AliasingTaps::find (rate, 2)->taps);
    }
}

TEST (FiltAliasingAtRate, AnyOtherFactorIsStoredAndKeepsTheTable)
{
    FiltAliasing filter;
    filter.setFactor (3, 44100.0f);
    filter.setFactor (4, 44100.0f);
    // The reported factor and the taps part company here: the factor reads 4 while the 35 taps are
    // still those of factor 3. At 32000 Hz, which has no table for factor 3, a request for 7 ends
    // at factor 2 instead.
    EXPECT_EQ (filter.getFactor(), 4);
    EXPECT_EQ (filter.getTapCount(), 35);
    EXPECT_EQ (filter.getTaps(), AliasingTaps::find (44100.0f, 3)->taps);
}

// The unit impulse comes back as the taps in order, whatever the block boundaries, also when the
// block length changes from call to call.
TEST (FiltAliasingAtRate, ImpulseReturnsTheTapsWhateverTheBlocks)
{
    for (const auto& spec : kSpecs)
        for (const std::vector<int>& blocks : { std::vector<int> { 1 }, { 7 }, { 64 }, { 5, 64, 1, 300 } })
        {
            SCOPED_TRACE (labelOf (spec.rate, spec.factor) + ", first block " + std::to_string (blocks[0]));
            FiltAliasing filter;
            filter.setFactor (spec.factor, spec.rate);
            // The impulse sits at index 9, so the output must also stay zero before the first tap,
            // and even the longest table of 75 taps ends well before sample 400.
            auto signal = testsupport::impulse (400, 9);
            for (size_t start = 0, b = 0; start < signal.size(); ++b)
            {
                // The block sizes are used in turn and start over, the last one cut to what is
                // left: 5, 64, 1, 300, 5 and then 25 samples.
                const auto n = uint32_t (std::min (size_t (blocks[b % blocks.size()]), signal.size() - start));
                filter.process (signal.data() + start, signal.data() + start, n);
                start += n;
            }
            std::vector<float> expected (400, 0.0f);
            std::copy_n (filter.getTaps(), spec.numTaps, expected.begin() + 9);
            // Exact equality holds because each output sample is one tap times 1 plus products
            // with zero.
            EXPECT_EQ (signal, expected);
        }
}

TEST (FiltAliasingAtRate, ConstantInputSettlesAtTheGainAtZeroHz)
{
    FiltAliasing filter;
    // 256 samples are far more than the 22 taps of the default table, so the last output sees ones
    // under all taps and equals their sum.
    auto ones = testsupport::constant (256, 1.0f);
    filter.process (ones.data(), ones.data(), 256);
    EXPECT_NEAR (ones.back(), 1.0766f, 5e-5f);
}

// After a rate change the owner selects again; the new taps continue over the old input.
TEST (FiltAliasingAtRate, TableChangeKeepsTheHistory)
{
    FiltAliasing filter;
    const auto x = testsupport::noise (200, 4);
    std::vector<float> y (200);
    filter.process (x.data(), y.data(), 120);
    // The new table has 75 taps, so output 120 reaches back to input 46, while the old one needed
    // only 21 past samples. The filter must therefore keep more history than its current table
    // uses.
    filter.setFactor (3, 96000.0f);
    filter.process (x.data() + 120, y.data() + 120, 80);

    const auto* before = AliasingTaps::find (44100.0f, 2);
    const auto* after = AliasingTaps::find (96000.0f, 3);
    const std::vector<float> tapsBefore (before->taps, before->taps + before->numTaps);
    const std::vector<float> tapsAfter (after->taps, after->taps + after->numTaps);
    // The reference picks the taps by output index but reads one unbroken input, which is what
    // keeping the history means.
    const auto expected = testsupport::firReference (x, [&] (size_t n) -> const std::vector<float>& {
        return n < 120 ? tapsBefore : tapsAfter;
    });
    for (size_t i = 0; i < y.size(); ++i)
        EXPECT_NEAR (y[i], expected[i], 1e-5) << "at " << i;
}

TEST (FiltAliasingAtRate, ProcessAndSetFactorDoNotAllocate)
{
    FiltAliasing filter;
    auto x = testsupport::noise (3000, 8);
    // The counter is created after the filter and the signal, so their own allocations stay out of
    // the count.
    testsupport::AllocationCounter allocations;
    filter.process (x.data(), x.data(), 1000);
    filter.setFactor (3, 44100.0f);
    filter.process (x.data(), x.data(), 1);
    filter.setFactor (3, 96000.0f);
    // The block sizes 1000, 1 and 3000 and two table changes give a buffer that grows on demand a
    // chance to show itself.
    filter.process (x.data(), x.data(), 3000);
    EXPECT_EQ (allocations.count(), 0);
}
