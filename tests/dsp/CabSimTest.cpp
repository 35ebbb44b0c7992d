/*
 * Checks the built-in response tables and how CabSim plays them. Table tests compare names,
 * lengths and shared or absent entries with the facts in kRates. Playback tests select an entry
 * with setCabinet, optionally change the tap count, and compare the output with an impulse, a
 * bypassed copy or a direct FIR sum. CabSim carries past input between process calls, so several
 * tests vary block lengths or switch entries midway and expect the convolution to continue from
 * that history. Tap counts are read or written after setCabinet, since the selected table decides
 * the default and the upper limit.
 */
#include "framework/CabSim.h"
#include "framework/tables/CabSimTables.h"

#include "AllocationCounter.h"
#include "FirReference.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

using namespace DSPLib;
namespace tables = DSPLib::CabSimTables;

namespace
{
// What one rate's table must contain and what CabSim must report after selecting from it.
struct RateFacts
{
    float rate;
    const tables::Entry* entries;
    // Taps in use right after setCabinet. This can cut a response short: entry 1 at 44100 Hz has
    // 500 non-zero samples but plays 471.
    int defaultTaps;
    // Upper limit for setTapCount, and at least as long as the non-zero part of each entry present
    // at the rate.
    int storedLength;
    int firstAbsent; // entries from here on have no response
};

// A last column of 49 means that entries 0 to 48 are all present.
const RateFacts kRates[] = {
    { 22050.0f, tables::kEntries22050, 471, 472, 19 },  { 32000.0f, tables::kEntries32000, 471, 684, 40 },
    { 44100.0f, tables::kEntries44100, 471, 944, 49 },  { 48000.0f, tables::kEntries48000, 512, 1028, 49 },
    { 88200.0f, tables::kEntries88200, 942, 1888, 49 }, { 96000.0f, tables::kEntries96000, 1025, 2060, 49 },
};

std::string rateName (float rate)
{
    return std::to_string (int (rate)) + " Hz";
}

std::vector<float> run (CabSim& cab, const std::vector<float>& x, uint32_t block)
{
    std::vector<float> y (x.size());
    // The block must be greater than zero or the loop would not advance. The last call takes the
    // remainder: 777 samples in blocks of 128 make six full calls and one of 9.
    for (uint32_t start = 0; start < x.size(); start += block)
        cab.process (x.data() + start, y.data() + start, std::min (block, uint32_t (x.size()) - start));
    return y;
}

/** The first taps samples of a response, zero-padded past its non-zero part. */
std::vector<float> firstTaps (const float* response, int length, int taps)
{
    // Copies at most taps samples, so a longer response is cut just as the tap count cuts it, and
    // a shorter one keeps zeros at its end.
    std::vector<float> h (size_t (taps), 0.0f);
    std::copy (response, response + std::min (length, taps), h.begin());
    return h;
}

/** y[from...] against the FIR of x with taps, within float rounding of the products' size. */
void expectMatchesFir (const std::vector<float>& y, const std::vector<float>& x, const std::vector<float>& taps,
                       size_t from = 0, size_t offset = 0)
{
    // The lambda returns the same taps for each output sample, by reference so that they are not
    // copied per sample.
    const auto reference = testsupport::firReference (x, [&] (size_t) -> const std::vector<float>& { return taps; });
    const double tolerance = 1e-6 * testsupport::firErrorScale (x, taps);
    // The offset serves outputs holding samples the convolution never received: with from 500 and
    // offset 300, reference[500] is compared with y[800].
    for (size_t i = from; i < reference.size(); ++i)
        ASSERT_NEAR (y[i + offset], reference[i], tolerance) << "sample " << i;
}
} // namespace

TEST (CabSimTest, EntryZeroPassesTheBlockThroughAtEveryRate)
{
    for (float rate : { 22050.0f, 32000.0f, 44100.0f, 48000.0f, 88200.0f, 96000.0f, 50000.0f })
    {
        SCOPED_TRACE (rateName (rate));
        CabSim cab;
        cab.setCabinet (0, rate);
        EXPECT_FALSE (cab.isEnabled());
        const auto x = testsupport::noise (777, 2);
        EXPECT_EQ (run (cab, x, 128), x);
        // Input and output may be the same buffer while the entry is off.
        std::vector<float> inPlace (x);
        cab.process (inPlace.data(), inPlace.data(), uint32_t (inPlace.size()));
        EXPECT_EQ (inPlace, x);
    }
}

TEST (CabSimTest, Bassman59ResponseBeginsWithItsGivenSamples)
{
    const tables::Entry& bassman = tables::kEntries44100[1];
    EXPECT_STREQ (bassman.name, "Bassman59");
    const float onset[] = { 0.02448f, 0.2169f, 0.57f, 0.8822f, 0.96482f };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (bassman.samples[i], onset[i]) << i;
    // Compares magnitudes, so a larger negative sample would count as the peak too.
    const auto peak = std::max_element (bassman.samples, bassman.samples + bassman.length,
                                        [] (float a, float b) { return std::fabs (a) < std::fabs (b); });
    EXPECT_EQ (peak - bassman.samples, 4);
}

TEST (CabSimTest, ImpulseThroughEntryOneGivesTheFirst471Samples)
{
    CabSim cab; // entry 1 at 44100 Hz
    EXPECT_TRUE (cab.isEnabled());
    EXPECT_EQ (cab.getTapCount(), 471);
    const auto y = run (cab, testsupport::impulse (1200), 128);
    const float* h = tables::kEntries44100[1].samples;
    for (int i = 0; i < 471; ++i)
        ASSERT_NEAR (y[size_t (i)], h[i], 1e-6) << i;
    // The response still has non-zero samples from 471 to 499, so silence here proves that the tap
    // count ends the convolution.
    for (size_t i = 471; i < y.size(); ++i)
        ASSERT_NEAR (y[i], 0.0f, 1e-6) << i;
}

TEST (CabSimTest, SharedEntriesGiveIdenticalOutput)
{
    for (const auto& facts : kRates)
    {
        SCOPED_TRACE (rateName (facts.rate));
        // Entry 0 points at entry 1's samples yet passes the signal through, so being off follows
        // from the entry number and not from missing data.
        EXPECT_EQ (facts.entries[0].samples, facts.entries[1].samples);
        EXPECT_EQ (facts.entries[4].samples, facts.entries[5].samples);

        const auto x = testsupport::noise (3000, 9);
        CabSim four, five;
        four.setCabinet (4, facts.rate);
        five.setCabinet (5, facts.rate);
        EXPECT_EQ (run (four, x, 256), run (five, x, 256));
    }
}

TEST (CabSimTest, EveryRateHasItsNamesLengthsAndAbsentEntries)
{
    for (const auto& facts : kRates)
    {
        SCOPED_TRACE (rateName (facts.rate));
        CabSim cab;
        cab.setCabinet (1, facts.rate);
        EXPECT_EQ (cab.getTapCount(), facts.defaultTaps);
        EXPECT_EQ (cab.getStoredLength(), facts.storedLength);

        for (int e = 0; e < tables::kNumEntries; ++e)
        {
            const tables::Entry& entry = facts.entries[e];
            // Absent entries have null pointers, so the loop must go on before the checks below
            // read through them.
            if (e >= facts.firstAbsent)
            {
                EXPECT_EQ (entry.samples, nullptr) << e;
                EXPECT_EQ (entry.name, nullptr) << e;
                continue;
            }
            EXPECT_STREQ (entry.name, e == 0 ? "CabNone" : e == 1 ? "Bassman59" : "noname") << e;
            ASSERT_NE (entry.samples, nullptr) << e;
            EXPECT_LE (entry.length, facts.storedLength) << e;
            // With no zero at the end, the length cannot be shortened without losing signal.
            EXPECT_NE (entry.samples[entry.length - 1], 0.0f) << e; // the length is the non-zero part
        }
    }
}

TEST (CabSimTest, NonZeroLengthsFollowEachRatesLayout)
{
    const auto lengthsOf = [] (const tables::Entry* entries, int count) {
        std::map<int, int> histogram;
        for (int e = 0; e < count; ++e)
            ++histogram[entries[e].length];
        return histogram;
    };

    // 44100 Hz, entry by entry.
    for (int e = 0; e < tables::kNumEntries; ++e)
    {
        // This adds up to 20 entries of 500 samples, 11 of 942, 16 of 512, and one each of 347 and
        // 341.
        const int expected = (e <= 18 || e == 20) ? 500 : e == 19 ? 347 : e == 21 ? 341 : (e >= 29 && e <= 39) ? 942 : 512;
        EXPECT_EQ (tables::kEntries44100[e].length, expected) << e;
    }

    const auto at22050 = lengthsOf (tables::kEntries22050, 19);
    // The map's at() throws for a length that does not occur, which fails the test as well.
    EXPECT_EQ (at22050.at (471), 18);

    const auto at32000 = lengthsOf (tables::kEntries32000, 40);
    EXPECT_EQ (at32000.at (683), 12);
    EXPECT_EQ (at32000.at (500), 18);
    EXPECT_EQ (at32000.at (512), 4);
    // The counts above cover 34 of the 40 entries, so the other six must be shorter than 500.
    for (const auto& [length, count] : at32000)
        EXPECT_TRUE (length == 683 || length == 512 || length == 500 || length < 500) << length;

    // Every other rate holds each entry re-timed to it, never the 44100 Hz samples themselves
    // (which would play stretched); above 44100 Hz in the same time, rounded up.
    for (const auto& facts : kRates)
    {
        if (facts.rate == 44100.0f)
            continue;
        SCOPED_TRACE (rateName (facts.rate));
        // Compares addresses, not contents: no entry may point into the 44100 Hz table.
        for (int e = 0; e < facts.firstAbsent; ++e)
            EXPECT_NE (facts.entries[e].samples, tables::kEntries44100[e].samples) << e;
        if (facts.rate < 44100.0f)
            continue;
        int shortest = facts.storedLength, longest = 0;
        for (int e = 0; e < tables::kNumEntries; ++e)
        {
            const tables::Entry& entry = facts.entries[e];
            // For example, 500 samples at 48000 Hz become 544.2, rounded up to 545, and 942 at
            // 96000 Hz become 2050.6, rounded up to 2051.
            EXPECT_EQ (entry.length, int (std::ceil (tables::kEntries44100[e].length * double (facts.rate) / 44100.0))) << e;
            shortest = std::min (shortest, entry.length);
            longest = std::max (longest, entry.length);
        }
        EXPECT_EQ (shortest, int (std::ceil (341 * double (facts.rate) / 44100.0)));
        EXPECT_EQ (longest, int (std::ceil (942 * double (facts.rate) / 44100.0)));
    }
}

TEST (CabSimTest, OwnerWrittenTapCountIsConvolved)
{
    CabSim cab;
    cab.setCabinet (6, 48000.0f); // re-timed at 48000 Hz: 545 non-zero samples
    EXPECT_EQ (cab.getTapCount(), 512);
    const auto impulse = testsupport::impulse (700);
    const auto with512 = run (cab, impulse, 128);
    const float* h = cab.getResponse();
    // Index 512 is the first sample the default count drops. Were it close to zero, the silence
    // expected below would prove nothing.
    ASSERT_GT (std::fabs (h[512]), 100 * 1e-7f); // well clear of the tolerance below
    EXPECT_NEAR (with512[511], h[511], 1e-7);
    EXPECT_NEAR (with512[512], 0.0f, 1e-7);

    CabSim owner;
    owner.setCabinet (6, 48000.0f);
    owner.setTapCount (513);
    EXPECT_EQ (owner.getTapCount(), 513);
    const auto with513 = run (owner, impulse, 128);
    // One more tap makes sample 512 audible. It opens the fifth block of 128, so the impulse has
    // to come from the history.
    EXPECT_NEAR (with513[512], h[512], 1e-7);
    EXPECT_NEAR (with513[513], 0.0f, 1e-7);
}

TEST (CabSimTest, TapCountIsClampedToTheStoredLength)
{
    CabSim cab;
    cab.setCabinet (1, 22050.0f);
    cab.setTapCount (513);
    // Requests are limited to the range from 1 to the stored length rather than refused: 513
    // becomes 472 and -4 becomes 1.
    EXPECT_EQ (cab.getTapCount(), 472);
    cab.setTapCount (-4);
    EXPECT_EQ (cab.getTapCount(), 1);

    // Taps past the response's non-zero part are zeros: 472 taps sound like 471.
    cab.setTapCount (512);
    const auto x = testsupport::noise (1500, 4);
    expectMatchesFir (run (cab, x, 100), x, firstTaps (cab.getResponse(), cab.getResponseLength(), 472));
}

TEST (CabSimTest, AbsentEntriesUseTheNearestRateThatHasThem)
{
    struct Case
    {
        float rate;
        int entry;
        const tables::Entry* source;
        int storedLength;
        int defaultTaps;
    };
    // The second case skips 32000 Hz, which has no entry 45 either, and takes 44100 Hz. Stored
    // length and default taps come from the table that supplied the response, not from the
    // requested rate.
    const Case cases[] = {
        { 22050.0f, 25, tables::kEntries32000, 684, 471 },
        { 22050.0f, 45, tables::kEntries44100, 944, 471 },
        { 32000.0f, 45, tables::kEntries44100, 944, 471 },
        { 50000.0f, 45, tables::kEntries48000, 1028, 512 }, // no tables at this rate
        { 8000.0f, 1, tables::kEntries22050, 472, 471 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (rateName (c.rate) + " entry " + std::to_string (c.entry));
        CabSim cab;
        cab.setCabinet (c.entry, c.rate);
        // The same pointer as in the source table: the borrowed response is played as stored,
        // without being re-timed.
        EXPECT_EQ (cab.getResponse(), c.source[c.entry].samples);
        EXPECT_EQ (cab.getResponseLength(), c.source[c.entry].length);
        EXPECT_EQ (cab.getStoredLength(), c.storedLength);
        EXPECT_EQ (cab.getTapCount(), c.defaultTaps);
        const auto x = testsupport::noise (1200, 6);
        expectMatchesFir (run (cab, x, 128), x, firstTaps (cab.getResponse(), cab.getResponseLength(), cab.getTapCount()));
    }
}

TEST (CabSimTest, HistoryCarriesAcrossBlockLengthChanges)
{
    CabSim cab;
    cab.setCabinet (30, 96000.0f); // 2051 samples, 1025 taps: the FFT path
    const auto x = testsupport::noise (6000, 8);
    std::vector<float> y (x.size());
    // One round adds up to 3064 samples, so the list starts again and the final 2048 is trimmed to
    // the 1923 samples left.
    const uint32_t blocks[] = { 1, 7, 64, 813, 128, 2048, 3 };
    size_t start = 0;
    for (size_t b = 0; start < x.size(); ++b)
    {
        const uint32_t n = std::min (blocks[b % std::size (blocks)], uint32_t (x.size() - start));
        cab.process (x.data() + start, y.data() + start, n);
        start += n;
    }
    expectMatchesFir (y, x, firstTaps (cab.getResponse(), cab.getResponseLength(), 1025));
}

TEST (CabSimTest, SwitchingOffAndBackKeepsTheHistory)
{
    CabSim cab;
    const auto x = testsupport::noise (1500, 12);
    std::vector<float> y (x.size());
    cab.process (x.data(), y.data(), 500);
    cab.setCabinet (0, 44100.0f);
    cab.process (x.data() + 500, y.data() + 500, 300);
    // Selecting entry 1 again must not clear the history: the next outputs still depend on the 500
    // samples heard before the pause.
    cab.setCabinet (1, 44100.0f);
    cab.process (x.data() + 800, y.data() + 800, 700);

    for (size_t i = 500; i < 800; ++i)
        ASSERT_EQ (y[i], x[i]);
    // The convolution never saw the 300 samples that passed through.
    std::vector<float> heard (x.begin(), x.begin() + 500);
    // Joins samples 0 to 499 and 800 to 1499 into the 1200 the convolution received, so its sample
    // 500 is the stream's sample 800.
    heard.insert (heard.end(), x.begin() + 800, x.end());
    expectMatchesFir (y, heard, firstTaps (cab.getResponse(), cab.getResponseLength(), 471), 500, 300);
}

TEST (CabSimTest, RateChangeKeepsTheHistory)
{
    CabSim cab;
    const auto x = testsupport::noise (2000, 13);
    std::vector<float> y (x.size());
    cab.process (x.data(), y.data(), 1000);
    cab.setCabinet (1, 88200.0f); // the same samples, now 942 taps (500 of them non-zero)
    cab.process (x.data() + 1000, y.data() + 1000, 1000);

    // Output 1000 reaches back 941 samples to input 59, further than the earlier 471 taps needed,
    // so the history must hold more than the current tap count. Earlier outputs came from the
    // other response and are left out.
    expectMatchesFir (y, x, firstTaps (cab.getResponse(), cab.getResponseLength(), 942), 1000);
}

TEST (CabSimTest, SelectingAndProcessingNeverAllocate)
{
    CabSim cab;
    const auto x = testsupport::noise (4096, 14);
    std::vector<float> y (x.size());
    // Created after the buffers, so their allocations are not counted.
    testsupport::AllocationCounter counter;
    for (int entry : { 30, 0, 12, 1, 48 })
    {
        cab.setCabinet (entry, 96000.0f);
        // The full stored length at 96000 Hz, the longest convolution in these tables, set for
        // entry 0 as well.
        cab.setTapCount (2060);
        cab.process (x.data(), y.data(), 1000);
        cab.process (x.data() + 1000, y.data() + 1000, 3096);
    }
    EXPECT_EQ (counter.count(), 0);
}

TEST (CabSimTest, UnknownEntriesAreIgnored)
{
    CabSim cab;
    cab.setCabinet (7, 44100.0f);
    const float* selected = cab.getResponse();
    cab.setCabinet (49, 44100.0f);
    cab.setCabinet (-1, 44100.0f);
    // 49 is one past the last entry. A number out of range leaves the previous selection in place
    // and switched on.
    EXPECT_EQ (cab.getResponse(), selected);
    EXPECT_TRUE (cab.isEnabled());
}
