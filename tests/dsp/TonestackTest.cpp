/*
 * Checks a three-band tone filter whose five values per setting come from lattices, one per
 * amplifier type and sample rate, indexed by bass, middle and treble. Some tests read the tables
 * directly for shape and limits. Others set a type and knobs on a Tonestack, compare its getters
 * with lattice cells, then run samples through it and compare with a double-precision reference or
 * a closed formula. Type and rate choose the lattice, knobs choose the point in it, and the filter
 * state carries over from one process call to the next.
 */
#include "framework/Tonestack.h"
#include "framework/tables/TonestackTables.h"

#include "TestSignals.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

using namespace DSPLib;
namespace tables = DSPLib::TonestackTables;

namespace
{
struct TableAtRate
{
    float rate;
    const tables::Entry* types;
};

// The rate stored beside each table is needed to turn its split coefficients back into hertz,
// because a coefficient means nothing without the rate it was made for.
const TableAtRate kTables[] = {
    { 22050.0f, tables::kTypes22050 }, { 32000.0f, tables::kTypes32000 }, { 44100.0f, tables::kTypes44100 },
    { 48000.0f, tables::kTypes48000 }, { 88200.0f, tables::kTypes88200 }, { 96000.0f, tables::kTypes96000 },
};

// The position is the type number used by setType and by the tables, so the order must match
// theirs.
const char* const kNames[] = { "Bassman59", "JCM800", "EVH3",    "Rect2", "AC30TB", "Dlx57",   "Dlx65",
                               "SuperSonic", "AD30",  "Sansamp", "DC30",  "DR103",  "Fire625", "Route66" };

using Cell = std::array<float, 5>;

// Copies one cell of a 5 x 5 x 5 lattice. Treble varies fastest and bass slowest, with five floats
// per cell: cell (2, 1, 3) is number 50 + 5 + 3 = 58 and starts at float 290. Indices must be 0 to
// 4, since nothing here checks them.
Cell cellOf (const float* lattice, int bass, int middle, int treble)
{
    const float* c = lattice + 5 * (25 * bass + 5 * middle + treble);
    return { c[0], c[1], c[2], c[3], c[4] };
}

// Smoothing coefficient of a one-pole low-pass with its corner at fc. For 346 Hz at 44100 Hz the
// exponent is about -0.0493, which gives about 0.0481. The result is rounded to float only at the
// end.
float coefficientFor (double fc, double fs)
{
    return float (1.0 - std::exp (-2.0 * testsupport::kPi * fc / fs));
}

// Gathers the getters in the order a lattice cell stores them, so the two can be compared as whole
// arrays.
Cell valuesOf (const Tonestack& t)
{
    return { t.getLowGain(), t.getMidGain(), t.getHighGain(), t.getLowerSplitCoefficient(), t.getUpperSplitCoefficient() };
}

/** The three-band filter in double precision, from the values a Tonestack has interpolated. */
std::vector<double> referenceFilter (const Tonestack& t, const std::vector<float>& x)
{
    // Both low-passes and the gliding gain start at zero, so the result matches only a filter that
    // has not processed anything yet.
    const double aLow = t.getLowerSplitCoefficient(), aUp = t.getUpperSplitCoefficient();
    double low = 0.0, up = 0.0, smoothed = 0.0;
    std::vector<double> y (x.size());
    for (size_t i = 0; i < x.size(); ++i)
    {
        low = aLow * x[i] + (1.0 - aLow) * low;
        up = aUp * x[i] + (1.0 - aUp) * up;
        // The gain glides before it is used, so the very first sample already gets 0.0015 of the
        // low gain rather than none. Only the low gain glides; mid and high apply in full at once.
        smoothed += (double (t.getLowGain()) - smoothed) * 0.0015;
        // The bands are what lies below the lower split, between the splits and above the upper
        // one. They add up to the input again when all three gains are 1.
        y[i] = smoothed * low + t.getMidGain() * (up - low) + t.getHighGain() * (x[i] - up);
    }
    return y;
}
} // namespace

TEST (TonestackTest, GivenBassman59CellsComeOutExactlyAt44100)
{
    struct Given
    {
        int bass, middle, treble;
        float low, mid, high;
        double lowerHz, upperHz;
    };
    const Given cells[] = {
        { 0, 0, 0, 0.123689f, 0.019689f, 0.0f, 346, 2678 },      { 2, 2, 2, 0.317655f, 0.085655f, 0.465655f, 184, 2520 },
        { 4, 4, 4, 0.792981f, 0.140981f, 0.812981f, 60, 2236 },  { 4, 0, 0, 0.83322f, 0.008f, 0.008f, 64, 1944 },
        { 0, 4, 0, 0.147171f, 0.147171f, 0.207171f, 200, 2908 }, { 0, 0, 4, 0.127213f, 0.023213f, 0.787213f, 340, 2500 },
    };
    Tonestack t;
    t.setType (0, 44100.0f);
    for (const auto& c : cells)
    {
        SCOPED_TRACE (std::to_string (c.bass) + std::to_string (c.middle) + std::to_string (c.treble));
        // Lattice positions are quarter turns, and quarters are exact in binary, so each setting
        // lands on one cell with no interpolation.
        t.setKnobs (c.bass / 4.0f, c.middle / 4.0f, c.treble / 4.0f);
        const Cell expected { c.low, c.mid, c.high, coefficientFor (c.lowerHz, 44100.0), coefficientFor (c.upperHz, 44100.0) };
        const Cell got = valuesOf (t);
        for (int v = 0; v < 5; ++v)
            EXPECT_FLOAT_EQ (got[size_t (v)], expected[size_t (v)]) << "value " << v;
    }
}

TEST (TonestackTest, InterpolatesTrilinearly)
{
    const float* lattice = tables::kTypes44100[3].lattice;
    Tonestack t;
    t.setType (3, 44100.0f);

    // Whole positions read one cell alone.
    t.setKnobs (1.0f, 1.0f, 1.0f);
    // Exact equality is meant here: a whole position must give its cell weight 1 and leave no
    // rounding. At full turn, index 4 is the last one, so there is no further cell to blend with.
    EXPECT_EQ (valuesOf (t), cellOf (lattice, 4, 4, 4));
    t.setKnobs (0.5f, 0.25f, 0.75f);
    EXPECT_EQ (valuesOf (t), cellOf (lattice, 2, 1, 3));

    // Half a step on the bass axis is the mean of its two cells.
    t.setKnobs (0.125f, 0.0f, 0.0f);
    const Cell a = cellOf (lattice, 0, 0, 0), b = cellOf (lattice, 1, 0, 0), got = valuesOf (t);
    for (size_t v = 0; v < 5; ++v)
        EXPECT_NEAR (got[v], 0.5 * (a[v] + b[v]), 1e-7);

    // Any point: the weighted sum of its eight surrounding cells.
    const float bass = 0.3f, middle = 0.6f, treble = 0.85f;
    t.setKnobs (bass, middle, treble);
    // Fractions past the lower cell on each axis: 4 x 0.3 = 1.2 gives cell 1 and 0.2, 4 x 0.6 =
    // 2.4 gives cell 2 and 0.4, 4 x 0.85 = 3.4 gives cell 3 and 0.4.
    const double fb = 4.0 * bass - 1, fm = 4.0 * middle - 2, ft = 4.0 * treble - 3;
    std::array<double, 5> expected {};
    for (int corner = 0; corner < 8; ++corner)
    {
        // The three bits of corner choose the lower or upper cell per axis. Corner 5 is binary
        // 101, so it reads cell (2, 2, 4) with weight 0.2 x 0.6 x 0.4 = 0.048. The eight weights
        // add up to 1.
        const int db = corner >> 2 & 1, dm = corner >> 1 & 1, dt = corner & 1;
        const double w = (db ? fb : 1 - fb) * (dm ? fm : 1 - fm) * (dt ? ft : 1 - ft);
        const Cell c = cellOf (lattice, 1 + db, 2 + dm, 3 + dt);
        for (size_t v = 0; v < 5; ++v)
            expected[v] += w * c[v];
    }
    const Cell point = valuesOf (t);
    for (size_t v = 0; v < 5; ++v)
        EXPECT_NEAR (point[v], expected[v], 1e-6) << "value " << v;

    // Knobs beyond the range read the edge cells.
    t.setKnobs (1.5f, -0.5f, std::nanf (""));
    // Too high lands on index 4, negative on 0, and a knob that is not a number also reads index
    // 0.
    EXPECT_EQ (valuesOf (t), cellOf (lattice, 4, 0, 0));
}

TEST (TonestackTest, SingleKnobWritesTakeEffectAtUpdate)
{
    const float* lattice = tables::kTypes44100[1].lattice;
    Tonestack t; // type 1, knobs 0
    EXPECT_EQ (valuesOf (t), cellOf (lattice, 0, 0, 0));
    // A single setter only stores the knob. The getters keep the old cell until update, whereas
    // setKnobs in the other tests takes effect at once.
    t.setTreble (1.0f);
    EXPECT_EQ (valuesOf (t), cellOf (lattice, 0, 0, 0));
    t.update();
    EXPECT_EQ (valuesOf (t), cellOf (lattice, 0, 0, 4));
}

TEST (TonestackTest, FiltersAsThreeBandsWithGlidingLowGain)
{
    Tonestack t;
    t.setType (0, 44100.0f);
    t.setKnobs (0.7f, 0.3f, 0.55f);
    const auto x = testsupport::noise (3000, 7);
    // Computed before process runs, from getters alone, so the filter under test still has its
    // initial state.
    const auto expected = referenceFilter (t, x);

    std::vector<float> y (x.size());
    t.process (x.data(), y.data(), uint32_t (x.size()));
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_NEAR (y[i], expected[i], 2e-5) << "sample " << i;
    // Closed form of the glide: after n samples the gap to the target has shrunk by 0.9985 to the
    // power n. After 3000 samples about 1.1 % of it remains.
    EXPECT_NEAR (t.getSmoothedLowGain(), t.getLowGain() * (1.0 - std::pow (1.0 - 0.0015, 3000.0)), 1e-4);
}

TEST (TonestackTest, LowBandFadesInFromSilenceAfterConstruction)
{
    Tonestack t;
    t.setType (0, 44100.0f);
    t.setKnobs (1.0f, 0.0f, 0.0f);
    const auto dc = testsupport::constant (4000, 1.0f);
    std::vector<float> y (dc.size());
    // One sample first, to see a single glide step; the second call must then continue from that
    // state.
    t.process (dc.data(), y.data(), 1);
    EXPECT_NEAR (t.getSmoothedLowGain(), 0.0015 * t.getLowGain(), 1e-9);
    t.process (dc.data() + 1, y.data() + 1, uint32_t (dc.size() - 1));
    // Constant input ends up in the low band alone, so the output follows the gliding gain.
    for (size_t n : { size_t (2000), size_t (3999) })
        EXPECT_NEAR (y[n], t.getLowGain() * (1.0 - std::pow (1.0 - 0.0015, double (n + 1))), 2e-3) << n;
}

TEST (TonestackTest, BlockSplitAndInPlaceDoNotChangeTheOutput)
{
    const auto x = testsupport::noise (2000, 3);
    Tonestack whole;
    whole.setType (6, 44100.0f);
    whole.setKnobs (0.2f, 0.9f, 0.4f);
    std::vector<float> reference (x.size());
    whole.process (x.data(), reference.data(), uint32_t (x.size()));

    for (uint32_t block : { 1u, 7u, 64u, 813u })
    {
        SCOPED_TRACE (block);
        Tonestack t;
        t.setType (6, 44100.0f);
        t.setKnobs (0.2f, 0.9f, 0.4f);
        std::vector<float> y (x);
        // The last block is cut to what is left: with 813 the sizes are 813, 813 and 374. Input
        // and output are the same buffer, so each input sample must be read before its place is
        // overwritten.
        for (uint32_t start = 0; start < y.size(); start += block)
            t.process (y.data() + start, y.data() + start, std::min (block, uint32_t (y.size()) - start));
        // Compared exactly, since splitting the signal must not change even the rounding.
        EXPECT_EQ (y, reference);
    }
}

TEST (TonestackTest, TablesHoldTheTypesOfEveryRate)
{
    for (const auto& table : kTables)
        for (int type = 0; type < tables::kNumTypes; ++type)
        {
            SCOPED_TRACE (std::to_string (int (table.rate)) + " type " + std::to_string (type));
            // At 22050 Hz the types from 10 upwards have neither lattice nor name; every other
            // entry must have both.
            const bool absent = table.rate == 22050.0f && type >= 10;
            EXPECT_EQ (table.types[type].lattice == nullptr, absent);
            EXPECT_EQ (table.types[type].name == nullptr, absent);
            if (! absent)
            {
                EXPECT_STREQ (table.types[type].name, kNames[type]);
            }
        }
    EXPECT_EQ (tables::kTypes22050[8].lattice, tables::kTypes22050[7].lattice);

    // 79 lattices in all: every other entry has one of its own.
    std::vector<const float*> distinct;
    // Six rates of 14 types make 84 entries; less the four absent and the one shared at 22050 Hz,
    // 79 remain.
    for (const auto& table : kTables)
        for (int type = 0; type < tables::kNumTypes; ++type)
            if (const float* l = table.types[type].lattice; l != nullptr && std::find (distinct.begin(), distinct.end(), l) == distinct.end())
                distinct.push_back (l);
    EXPECT_EQ (distinct.size(), 79u);
}

TEST (TonestackTest, LatticeValuesAreWholeHertzSplitsAndBoundedGains)
{
    for (const auto& table : kTables)
        for (int type = 0; type < tables::kNumTypes; ++type)
        {
            const float* lattice = table.types[type].lattice;
            if (lattice == nullptr)
                continue;
            SCOPED_TRACE (std::to_string (int (table.rate)) + " " + kNames[type]);
            for (int cell = 0; cell < tables::kCellsPerLattice; ++cell)
            {
                const float* c = lattice + 5 * cell;
                for (int v = 0; v < 3; ++v)
                    ASSERT_TRUE (c[v] >= 0.0f && c[v] <= 2.0f) << "cell " << cell;
                double splits[2];
                for (int v = 0; v < 2; ++v)
                {
                    const float a = c[3 + v];
                    ASSERT_TRUE (a > 0.0f && a < 1.0f) << "cell " << cell;
                    // Inverts coefficientFor to get the split in hertz. The range check above must
                    // come first, because a coefficient of 1 would take the logarithm of zero.
                    splits[v] = -std::log (1.0 - double (a)) * table.rate / (2.0 * testsupport::kPi);
                    // Rounding to whole hertz and converting back must return the stored
                    // coefficient, within float precision.
                    ASSERT_NEAR (a, coefficientFor (std::round (splits[v]), table.rate), 2e-7) << "cell " << cell;
                }
                ASSERT_LT (splits[0], splits[1]) << "cell " << cell;
            }
        }
}

TEST (TonestackTest, EachKnobRaisesItsOwnBandAtEveryRate)
{
    for (const auto& table : kTables)
        for (int type = 0; type < tables::kNumTypes; ++type)
        {
            const float* lattice = table.types[type].lattice;
            if (lattice == nullptr)
                continue;
            SCOPED_TRACE (std::to_string (int (table.rate)) + " " + kNames[type]);
            for (int p = 0; p < 5; ++p)
                for (int q = 0; q < 5; ++q)
                    for (int step = 0; step < 4; ++step)
                    {
                        // Here p and q run through the positions of the other two knobs. Step
                        // stops at 3 because step + 1 is read too, and equal neighbours pass.
                        ASSERT_LE (cellOf (lattice, step, p, q)[0], cellOf (lattice, step + 1, p, q)[0]);
                        ASSERT_LE (cellOf (lattice, p, step, q)[1], cellOf (lattice, p, step + 1, q)[1]);
                        ASSERT_LE (cellOf (lattice, p, q, step)[2], cellOf (lattice, p, q, step + 1)[2]);
                    }
            // Over the whole turn each knob moves its band clearly.
            EXPECT_GT (cellOf (lattice, 4, 2, 2)[0], cellOf (lattice, 0, 2, 2)[0] + 0.05f);
            EXPECT_GT (cellOf (lattice, 2, 4, 2)[1], cellOf (lattice, 2, 0, 2)[1] + 0.02f);
            EXPECT_GT (cellOf (lattice, 2, 2, 4)[2], cellOf (lattice, 2, 2, 0)[2] + 0.05f);
        }
}

TEST (TonestackTest, KnobsMoveTheHeardResponse)
{
    // Steady-state level of a sine through the filter, per knob setting.
    const auto levelAt = [] (int type, float bass, float middle, float treble, double hz) {
        // A new filter per measurement keeps earlier state out. The low gain glides with a time
        // constant of about 1 / 0.0015 = 667 samples, so one second of sine is ample for it to
        // settle.
        Tonestack t;
        t.setType (type, 44100.0f);
        t.setKnobs (bass, middle, treble);
        const auto x = testsupport::sine (hz, 44100.0, 44100);
        std::vector<float> y (x.size());
        t.process (x.data(), y.data(), uint32_t (x.size()));
        return testsupport::amplitudeAt (y, hz, 44100.0, 22050);
    };
    for (int type : { 0, 1, 4, 6, 9, 11 })
    {
        SCOPED_TRACE (kNames[type]);
        EXPECT_GT (levelAt (type, 1.0f, 0.5f, 0.5f, 60.0), 1.5 * levelAt (type, 0.0f, 0.5f, 0.5f, 60.0));
        EXPECT_GT (levelAt (type, 0.5f, 0.5f, 1.0f, 6000.0), 1.5 * levelAt (type, 0.5f, 0.5f, 0.0f, 6000.0));
        // Any rise is enough at 800 Hz, as one-pole splits are gentle and the neighbouring bands
        // still contribute there.
        EXPECT_GT (levelAt (type, 0.5f, 1.0f, 0.5f, 800.0), levelAt (type, 0.5f, 0.0f, 0.5f, 800.0));
    }
}

// Both types point to the same lattice at this rate, so equal knobs and input must give identical
// samples.
TEST (TonestackTest, At22050TypeAD30BehavesExactlyLikeSuperSonic)
{
    const auto x = testsupport::noise (1500, 11);
    std::vector<float> outputs[2];
    for (int i = 0; i < 2; ++i)
    {
        Tonestack t;
        t.setType (i == 0 ? 7 : 8, 22050.0f);
        t.setKnobs (0.35f, 0.8f, 0.1f);
        outputs[i].resize (x.size());
        t.process (x.data(), outputs[i].data(), uint32_t (x.size()));
    }
    EXPECT_EQ (outputs[0], outputs[1]);
}

TEST (TonestackTest, MissingLatticeBorrowsTheNearestRateKeepingItsCrossovers)
{
    struct Case
    {
        float rate;
        int type;
        const tables::Entry* borrowed;
        float borrowedRate;
    };
    const Case cases[] = {
        { 22050.0f, 12, tables::kTypes32000, 32000.0f }, // absent at 22050 Hz
        { 50000.0f, 2, tables::kTypes48000, 48000.0f },  // no tables at this rate
        { 8000.0f, 9, tables::kTypes22050, 22050.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.rate);
        Tonestack t;
        t.setType (c.type, c.rate);
        t.setKnobs (0.5f, 0.5f, 0.5f);
        const Cell cell = cellOf (c.borrowed[c.type].lattice, 2, 2, 2);
        EXPECT_EQ (t.getLowGain(), cell[0]);
        EXPECT_EQ (t.getMidGain(), cell[1]);
        EXPECT_EQ (t.getHighGain(), cell[2]);
        for (int v = 0; v < 2; ++v)
        {
            // Gains are taken over unchanged, but a coefficient must be converted to keep its
            // frequency. A 1000 Hz split is about 0.178 at 32000 Hz and about 0.248 at 22050 Hz.
            const double fc = -std::log (1.0 - double (cell[size_t (3 + v)])) * c.borrowedRate / (2.0 * testsupport::kPi);
            const float a = v == 0 ? t.getLowerSplitCoefficient() : t.getUpperSplitCoefficient();
            EXPECT_NEAR (a, coefficientFor (fc, c.rate), 1e-6);
        }
        const auto x = testsupport::noise (512, 5);
        std::vector<float> y (x.size());
        t.process (x.data(), y.data(), uint32_t (x.size()));
        EXPECT_TRUE (testsupport::allFinite (y));
    }
}

TEST (TonestackTest, SetTypeFollowsTheRateAndIgnoresUnknownTypes)
{
    Tonestack t;
    t.setType (5, 44100.0f);
    // Same type, new rate: the lattice must be exchanged although the type number has not changed.
    t.setType (5, 96000.0f);
    t.setKnobs (0.0f, 0.0f, 0.0f);
    EXPECT_EQ (valuesOf (t), cellOf (tables::kTypes96000[5].lattice, 0, 0, 0));

    t.setType (14, 44100.0f);
    t.setType (-1, 44100.0f);
    EXPECT_EQ (t.getType(), 5);
    // Recomputing shows that the refused calls left the rate alone as well: the values still come
    // from the 96000 Hz table, not the 44100 Hz one.
    t.update();
    EXPECT_EQ (valuesOf (t), cellOf (tables::kTypes96000[5].lattice, 0, 0, 0));
}
