// The built-in cabinets as a guitarist hears them: the part of each response that CabSim plays at
// each rate, analysed with its own FFT as 1/6-octave levels relative to the 0.7-1.4 kHz region.

#include "framework/CabSim.h"

#include <gtest/gtest.h>
#include <kiss_fftr.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

using namespace DSPLib;

namespace
{
const float kRates[] = { 22050.0f, 32000.0f, 44100.0f, 48000.0f, 88200.0f, 96000.0f };

enum class Back
{
    open,
    closed
};

/** One entry: its cone size (inches), its back and its 8 kHz level at every rate. */
struct Cabinet
{
    int entry;
    int cone;
    Back back;
    double eightKilohertzDb;
};

constexpr Back kOpen = Back::open;
constexpr Back kClosed = Back::closed;

const Cabinet kCabinets[] = {
    { 0, 10, kOpen, -14.9 },    { 1, 10, kOpen, -14.9 },    { 2, 12, kOpen, -16.5 },    { 3, 12, kOpen, -15.7 },
    { 4, 12, kClosed, -18.2 },  { 5, 12, kClosed, -18.2 },  { 6, 12, kClosed, -20.6 },  { 7, 12, kOpen, -18.4 },
    { 8, 10, kOpen, -18.8 },    { 9, 12, kClosed, -12.8 },  { 10, 12, kOpen, -29.0 },   { 11, 12, kClosed, -13.9 },
    { 12, 12, kClosed, -24.6 }, { 13, 15, kOpen, -26.4 },   { 14, 10, kOpen, -12.3 },   { 15, 12, kClosed, -17.3 },
    { 16, 12, kClosed, -20.5 }, { 17, 12, kOpen, -20.6 },   { 18, 12, kClosed, -17.8 }, { 19, 8, kClosed, -6.4 },
    { 20, 8, kOpen, -10.8 },    { 21, 10, kClosed, -10.0 }, { 22, 12, kOpen, -22.7 },   { 23, 12, kClosed, -27.8 },
    { 24, 12, kClosed, -16.1 }, { 25, 10, kOpen, -13.1 },   { 26, 12, kClosed, -13.2 }, { 27, 12, kOpen, -29.8 },
    { 28, 12, kClosed, -18.8 }, { 29, 12, kClosed, -18.5 }, { 30, 12, kOpen, -15.8 },   { 31, 12, kOpen, -30.3 },
    { 32, 12, kClosed, -12.6 }, { 33, 12, kClosed, -18.7 }, { 34, 10, kOpen, -17.6 },   { 35, 15, kClosed, -32.7 },
    { 36, 10, kOpen, -14.8 },   { 37, 12, kClosed, -21.9 }, { 38, 12, kClosed, -13.6 }, { 39, 12, kOpen, -12.5 },
    { 40, 12, kClosed, -19.9 }, { 41, 12, kOpen, -16.0 },   { 42, 12, kClosed, -14.5 }, { 43, 12, kClosed, -22.8 },
    { 44, 10, kOpen, -20.0 },   { 45, 10, kClosed, -11.8 }, { 46, 12, kClosed, -19.2 }, { 47, 15, kOpen, -40.7 },
    { 48, 12, kOpen, -21.1 },
};
static_assert (std::size (kCabinets) == CabSim::kNumEntries, "one row per entry");

/** Where the -10 dB point may lie: lower for larger cones and for a closed back, whose stiffer
    box resonance rolls off steeply below; an open back cancels its lows higher up. */
struct CornerBand
{
    double lowestHz, highestHz;
};

CornerBand cornerBand (int cone, Back back)
{
    switch (cone)
    {
        case 8: return { 85.0, 110.0 };
        case 10: return back == kClosed ? CornerBand { 70.0, 90.0 } : CornerBand { 60.0, 95.0 };
        case 12: return back == kClosed ? CornerBand { 55.0, 80.0 } : CornerBand { 62.0, 92.0 };
        default: return { 55.0, 80.0 };
    }
}

/** An FFT of the response zero-padded to at least the rate (bins of at most one hertz) and its
    1/6-octave power levels. */
class SixthOctaveResponse
{
public:
    SixthOctaveResponse (const std::vector<float>& response, double sampleRate) : rate (sampleRate)
    {
        while (size < rate)
            size *= 2;
        std::vector<float> padded (size_t (size), 0.0f);
        std::copy (response.begin(), response.begin() + std::min (response.size(), padded.size()), padded.begin());
        std::vector<kiss_fft_cpx> bins (size_t (size / 2 + 1));
        kiss_fftr_cfg config = kiss_fftr_alloc (size, 0, nullptr, nullptr);
        kiss_fftr (config, padded.data(), bins.data());
        kiss_fftr_free (config);
        cumulative.assign (bins.size() + 1, 0.0);
        for (size_t k = 0; k < bins.size(); ++k)
            cumulative[k + 1] = cumulative[k] + double (bins[k].r) * bins[k].r + double (bins[k].i) * bins[k].i;
        reference = meanPower (700.0, 1400.0);
    }

    /** Level (dB) of the 1/6 octave around centre, relative to the 0.7-1.4 kHz region. */
    double levelDb (double centre) const
    {
        const double halfBand = std::pow (2.0, 1.0 / 12.0);
        return 10.0 * std::log10 (meanPower (centre / halfBand, centre * halfBand) / reference);
    }

    /** Going down from 700 Hz in 1/48 octaves: where the level first falls below -10 dB. */
    std::optional<double> lowCornerHz() const
    {
        double above = 700.0, levelAbove = levelDb (above);
        for (double f = above * kStep; f >= 20.0; above = f, f *= kStep)
        {
            const double level = levelDb (f);
            if (level < -10.0)
                return above * std::pow (f / above, (-10.0 - levelAbove) / (level - levelAbove));
            levelAbove = level;
        }
        return std::nullopt;
    }

    /** The highest level below 700 Hz, down to 20 Hz. */
    double lowBumpDb() const
    {
        double highest = -1e9;
        for (double f = 700.0; f >= 20.0; f *= kStep)
            highest = std::max (highest, levelDb (f));
        return highest;
    }

    static inline const double kStep = std::pow (2.0, -1.0 / 48.0);

private:
    /** Mean power of the bins from low to high (Hz). */
    double meanPower (double low, double high) const
    {
        const auto first = size_t (std::ceil (low * size / rate));
        const auto last = std::min (size_t (std::floor (high * size / rate)), cumulative.size() - 2);
        return (cumulative[last + 1] - cumulative[first]) / double (last + 1 - first);
    }

    double rate;
    int size = 2;
    std::vector<double> cumulative; // running sum of |X|² over the bins
    double reference = 1.0;
};

/** The response the entry plays at the rate with the rate's default tap count, or with the whole
    stored length. Entry 0 passes the signal through but holds entry 1's response, which this
    gives. */
std::vector<float> played (int entry, float rate, bool whole)
{
    CabSim cab;
    cab.setCabinet (entry, rate);
    if (whole)
        cab.setTapCount (cab.getStoredLength());
    const int n = std::min (cab.getTapCount(), cab.getResponseLength());
    return std::vector<float> (cab.getResponse(), cab.getResponse() + n);
}

/** The analysis of what the entry plays at the rate, by default or with its whole stored
    response; made once per test program. */
const SixthOctaveResponse& analysed (int entry, float rate, bool whole = false)
{
    static std::map<std::tuple<int, float, bool>, SixthOctaveResponse> made;
    const auto key = std::make_tuple (entry, rate, whole);
    auto found = made.find (key);
    if (found == made.end())
        found = made.emplace (key, SixthOctaveResponse (played (entry, rate, whole), rate)).first;
    return found->second;
}

bool hasEntry (int entry, float rate)
{
    return ! (rate == 22050.0f && entry >= 19) && ! (rate == 32000.0f && entry >= 40);
}

std::string where (const Cabinet& c, float rate)
{
    return "entry " + std::to_string (c.entry) + " at " + std::to_string (int (rate)) + " Hz";
}

/** Every 1/24 octave from low to high (Hz): the largest level difference between a and b. */
double largestDifferenceDb (const SixthOctaveResponse& a, const SixthOctaveResponse& b, double low, double high)
{
    double largest = 0.0;
    for (double f = low; f <= high; f *= std::pow (2.0, 1.0 / 24.0))
        largest = std::max (largest, std::fabs (a.levelDb (f) - b.levelDb (f)));
    return largest;
}
} // namespace

TEST (CabinetResponse, EveryEntryRollsOffSteeplyBelowItsResonanceWithoutBoomAtEveryRate)
{
    for (const auto& c : kCabinets)
        for (float rate : kRates)
        {
            if (! hasEntry (c.entry, rate))
                continue;
            SCOPED_TRACE (where (c, rate));
            const SixthOctaveResponse& response = analysed (c.entry, rate);
            const auto corner = response.lowCornerHz();
            ASSERT_TRUE (corner.has_value());
            const CornerBand band = cornerBand (c.cone, c.back);
            EXPECT_GE (*corner, band.lowestHz);
            EXPECT_LE (*corner, band.highestHz);
            // Below the corner it stays down to 20 Hz (no sub-bass from the cut), an octave
            // below it is far down, and above it no low bump booms.
            for (double f = *corner * SixthOctaveResponse::kStep; f >= 20.0; f *= SixthOctaveResponse::kStep)
                ASSERT_LT (response.levelDb (f), -10.0) << f << " Hz";
            EXPECT_LT (response.levelDb (*corner / 2.0), -20.0);
            EXPECT_LE (response.lowBumpDb(), 6.0);
        }
}

TEST (CabinetResponse, EightKilohertzLevelIsTheEntrysOwnAtEveryRate)
{
    for (const auto& c : kCabinets)
        for (float rate : kRates)
        {
            if (! hasEntry (c.entry, rate))
                continue;
            SCOPED_TRACE (where (c, rate));
            EXPECT_NEAR (analysed (c.entry, rate).levelDb (8000.0), c.eightKilohertzDb, 1.0);
        }
}

TEST (CabinetResponse, EveryEntrySoundsTheSameAt96000AsAt44100Hz)
{
    for (const auto& c : kCabinets)
    {
        SCOPED_TRACE (where (c, 96000.0f));
        EXPECT_LE (largestDifferenceDb (analysed (c.entry, 44100.0f), analysed (c.entry, 96000.0f), 40.0, 10000.0), 1.0);
    }
}

TEST (CabinetResponse, ConvolvingTheWholeStoredResponseSoundsLikeTheDefaultTapCount)
{
    for (const auto& c : kCabinets)
        for (float rate : kRates)
        {
            if (! hasEntry (c.entry, rate))
                continue;
            SCOPED_TRACE (where (c, rate));
            EXPECT_LE (largestDifferenceDb (analysed (c.entry, rate), analysed (c.entry, rate, true), 50.0, 10000.0), 1.0);
        }
}
