/*
 * Checks three pieces of mastering code: a four-band compressor, a dither engine, and a limiter
 * that holds such an engine. The compressor's output is compared with its input or with sums of
 * reference low-pass filters, the dither noise is taken from silence and judged by its range,
 * distribution and spectrum, and the limiter is checked by its ceiling, recovery and meters.
 * Parameters are written first and a block is run before most states are read. Where noise is
 * compared, the generator is seeded beforehand so that runs repeat. The last test renders both
 * effects in odd blocks.
 */
#include "BlockSplit.h"
#include "FxHarness.h"
#include "SettledFx.h"
#include "SpectrumProbe.h"
#include "TestSignals.h"
#include "TraceSinkCapture.h"

#include "effects/mastering/DitheringDSP.h"
#include "effects/mastering/fxDithering.h"
#include "effects/mastering/fxMultiComp.h"
#include "framework/FiltBiQuad.h"
#include "framework/FxRegistry.h"
#include "framework/MultiChannelFx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <map>
#include <memory>

using namespace DSPLib;
using testsupport::powerOnAndSettle;
using testsupport::processChannels;

namespace
{
using Channels = std::vector<std::vector<float>>;
constexpr double kRate = 44100.0;

// Bands count from 0 here and from 1 in the texts. The ratio of band index 1, for example, is
// parameter 12, as the trace test shows.
int32_t bandIndex (int32_t band, int32_t offset) { return band * fxMultiComp::kBandStride + offset; }

// The length comes from the first signal, so the second must be at least as long.
double maxDifference (const std::vector<float>& a, const std::vector<float>& b, size_t from = 0)
{
    double worst = 0.0;
    for (size_t i = from; i < a.size(); ++i)
        worst = std::max (worst, std::fabs (double (a[i]) - double (b[i])));
    return worst;
}

std::vector<float> lowpass (const std::vector<float>& in, float hz)
{
    // The filter is made anew on each call, so every reference starts from rest.
    FiltBiQuad filter;
    filter.setLowpass (0.0f, hz, 0.7f, float (kRate));
    std::vector<float> out (in.size());
    filter.process (in.data(), out.data(), uint32_t (in.size()));
    return out;
}

/** 16 000 samples of noise through a multiband compressor after the fade-in. */
std::vector<float> runMultiComp (fxMultiComp& fx, const std::vector<float>& in)
{
    // The silence has to come before the signal, or the fade-in would count as a difference. The
    // effect keeps its state afterwards, and a caller may go on feeding it.
    powerOnAndSettle (fx, 1);
    processChannels (fx, Channels { std::vector<float> (4000) }, 128); // the engines' fade-in
    return processChannels (fx, Channels { in }, 128)[0];
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Multiband compressor

TEST (MultiComp, DefaultsAreTransparentAndAnySplitAddsUpToTheInput)
{
    const auto in = testsupport::noise (16000, 21, 0.5f);
    fxMultiComp defaults;
    EXPECT_LT (maxDifference (runMultiComp (defaults, in), in), 1e-5);

    fxMultiComp split;
    // Three crossovers make four bands. The sum can return the input because neighbouring bands
    // share a low-pass with opposite signs: L200 + (L1000 − L200) + (L5000 − L1000) + (in − L5000)
    // leaves in. The order of the frequencies doesn't matter to that sum.
    const float crossovers[] { 200.0f, 1000.0f, 5000.0f };
    for (int32_t b = 0; b < 3; ++b)
        split.setParameter (bandIndex (b, fxMultiComp::kCrossover), crossovers[b]);
    EXPECT_LT (maxDifference (runMultiComp (split, in), in), 1e-5);

    // Out of order, and above Nyquist at 32 kHz (designed below it): still the input.
    fxMultiComp odd;
    odd.setSampleRate (32000.0f);
    odd.updateSampleRate();
    odd.setParameter (bandIndex (0, fxMultiComp::kCrossover), 5000.0f);
    odd.setParameter (bandIndex (1, fxMultiComp::kCrossover), 300.0f);
    odd.setParameter (bandIndex (2, fxMultiComp::kCrossover), 22000.0f);
    EXPECT_LT (maxDifference (runMultiComp (odd, in), in), 1e-5);
}

TEST (MultiComp, SoloAndMuteClearEachOther)
{
    struct Row
    {
        const char* label;
        std::vector<std::pair<int32_t, float>> writes;
        bool muted, soloed;
        float storedMute, storedSolo;
    };
    const int32_t mute = bandIndex (1, fxMultiComp::kMute), solo = bandIndex (1, fxMultiComp::kSolo);
    // Turning one switch on also sets the other's stored parameter back to 0, so what is read back
    // agrees with the state. Writing 0 to a switch leaves the other one as it was.
    const Row rows[] {
        { "solo, then mute", { { solo, 1.0f }, { mute, 1.0f } }, true, false, 1.0f, 0.0f },
        { "mute, then solo", { { mute, 1.0f }, { solo, 1.0f } }, false, true, 0.0f, 1.0f },
        { "solo off leaves mute alone", { { mute, 1.0f }, { solo, 0.0f } }, true, false, 1.0f, 0.0f },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE (row.label);
        fxMultiComp fx;
        for (const auto& [index, value] : row.writes)
            fx.setParameter (index, value);
        // Both writes are pending before this one block, so their order has to survive until they
        // are taken up.
        processChannels (fx, Channels { std::vector<float> (16) }, 16);
        EXPECT_EQ (fx.isMuted (1), row.muted);
        EXPECT_EQ (fx.isSoloed (1), row.soloed);
        EXPECT_EQ (fx.getParameter (mute), row.storedMute);
        EXPECT_EQ (fx.getParameter (solo), row.storedSolo);
    }
}

TEST (MultiComp, SoloedBandsAloneAreHeardAndMutedBandsAreNot)
{
    const auto in = testsupport::noise (16000, 22, 0.5f);
    const auto below200 = lowpass (in, 200.0f), below1000 = lowpass (in, 1000.0f), below5000 = lowpass (in, 5000.0f);
    auto makeSplit = [] (fxMultiComp& fx) {
        const float crossovers[] { 200.0f, 1000.0f, 5000.0f };
        for (int32_t b = 0; b < 3; ++b)
            fx.setParameter (bandIndex (b, fxMultiComp::kCrossover), crossovers[b]);
    };
    // Bands 1 and 3 soloed: below 200 Hz plus 1 to 5 kHz. The engines at 1:1 pass their band
    // (their input runs before the fade-in ends too, so compare after it).
    fxMultiComp soloed;
    makeSplit (soloed);
    soloed.setParameter (bandIndex (0, fxMultiComp::kSolo), 1.0f);
    soloed.setParameter (bandIndex (2, fxMultiComp::kSolo), 1.0f);
    const auto heard = runMultiComp (soloed, in);
    std::vector<float> expected (in.size());
    // Band 1 is everything below 200 Hz. Band 3 is what passes below 5000 Hz less what passes
    // below 1000 Hz.
    for (size_t i = 0; i < in.size(); ++i)
        expected[i] = below200[i] + below5000[i] - below1000[i];
    // The reference filters start from rest with this signal; the effect's have seen the silence.
    EXPECT_LT (maxDifference (heard, expected), 1e-5);

    // Clearing both solos returns the whole input; muting band 4 at the defaults leaves silence.
    soloed.setParameter (bandIndex (0, fxMultiComp::kSolo), 0.0f);
    soloed.setParameter (bandIndex (2, fxMultiComp::kSolo), 0.0f);
    EXPECT_LT (maxDifference (processChannels (soloed, Channels { in }, 128)[0], in), 1e-5);

    fxMultiComp muted;
    // The peak has to be exactly 0, so at the default crossovers the first three bands add nothing
    // and band 4 carries the whole signal.
    muted.setParameter (bandIndex (3, fxMultiComp::kMute), 1.0f);
    EXPECT_EQ (testsupport::peak (runMultiComp (muted, in)), 0.0);
}

TEST (MultiComp, SelectedBandTextAndEmptyTexts)
{
    fxMultiComp fx;
    EXPECT_EQ (fx.getParameterText (fxMultiComp::kSelectedBand), L"Band 1");
    // The value counts from 0 and the text from 1, so 2 reads as Band 3.
    fx.setParameter (fxMultiComp::kSelectedBand, 2.0f);
    processChannels (fx, Channels { std::vector<float> (16) }, 16);
    EXPECT_EQ (fx.getParameterText (fxMultiComp::kSelectedBand), L"Band 3");
    // The fraction is stored and read back as written, but the selection stays where it was.
    fx.setParameter (fxMultiComp::kSelectedBand, 0.5f);
    processChannels (fx, Channels { std::vector<float> (16) }, 16);
    EXPECT_EQ (fx.getParameterText (fxMultiComp::kSelectedBand), L"Band 3") << "only whole numbers select";
    EXPECT_EQ (fx.getParameter (fxMultiComp::kSelectedBand), 0.5f);

    // These are the texts of the defaults, shown to one decimal with their unit. Crossovers, meter
    // slots and switches give an empty text.
    const std::pair<int32_t, const wchar_t*> texts[] {
        { bandIndex (0, fxMultiComp::kAttack), L"2.5ms" },    { bandIndex (1, fxMultiComp::kThreshold), L"-4.6dB" },
        { bandIndex (2, fxMultiComp::kRelease), L"59.6ms" },  { bandIndex (3, fxMultiComp::kRatio), L"1.0:1" },
        { bandIndex (0, fxMultiComp::kGain), L"0.0dB" },      { bandIndex (0, fxMultiComp::kCrossover), L"" },
        { bandIndex (2, fxMultiComp::kMeterSlot), L"" },      { bandIndex (3, fxMultiComp::kMute), L"" },
        { bandIndex (3, fxMultiComp::kSolo), L"" },           { fxMultiComp::kSpare2, L"" },
    };
    for (const auto& [index, text] : texts)
        EXPECT_EQ (fx.getParameterText (index), text) << "index " << index;
}

TEST (MultiComp, MetersReadSixteenBytesPerInstance)
{
    MultiChannelFx stereo ("mastering.multiComp");
    stereo.setNumChannels (2);
    // The gain knob is centred on 0 dB, with 12 dB to either side.
    stereo.setParameter (bandIndex (0, fxMultiComp::kGain), 1.0f); // band 1: +12 dB
    stereo.setParameter (bandIndex (3, fxMultiComp::kGain), 0.0f); // band 4: -12 dB
    powerOnAndSettle (stereo, 2);
    // The input is silent, so the meters can't be showing a signal level: with nothing to compress
    // they settle at the gain set for each band.
    processChannels (stereo, Channels { std::vector<float> (8000), std::vector<float> (8000) }, 128);

    // Two channels make two instances of four floats each, 2 · 4 · 4 = 32 bytes.
    EXPECT_EQ (stereo.readDataSize (bandIndex (2, fxMultiComp::kMeterSlot)), 32);
    std::array<float, 8> both {};
    // The slot of any one band stands for the whole block: band 2's index is asked for and the
    // values of all four bands come back, one instance after the other.
    ASSERT_TRUE (stereo.readData (bandIndex (1, fxMultiComp::kMeterSlot), both.data(), 32));
    const float expected[] { 12.0f, 0.0f, 0.0f, -12.0f };
    for (size_t i = 0; i < both.size(); ++i)
        EXPECT_NEAR (both[i], expected[i % 4], 1e-3) << "value " << i;

    fxMultiComp one;
    std::array<float, 8> block {};
    // The 7 marks what has not been written. A refused read must leave it in place, and an
    // accepted one of 16 bytes fills the first four floats and no more.
    block.fill (7.0f);
    EXPECT_FALSE (one.readData (6, block.data(), 32)) << "one instance holds 16 bytes";
    EXPECT_FALSE (one.readData (7, block.data(), 16));
    EXPECT_EQ (block[0], 7.0f);
    EXPECT_TRUE (one.readData (33, block.data(), 16));
    EXPECT_EQ (block[4], 7.0f);
    // 15 is the meter slot of band 2; 16 is an ordinary parameter and has no data.
    EXPECT_EQ (one.readDataSize (15), 16);
    EXPECT_EQ (one.readDataSize (16), 0);
}

TEST (MultiComp, EverySetterTracesThroughTheSink)
{
    testsupport::TraceSinkCapture capture;
    fxMultiComp fx;
    // Drops whatever the constructor traced, so the count below covers one write and its block.
    capture.take();
    fx.setParameter (bandIndex (1, fxMultiComp::kRatio), 1.0f);
    processChannels (fx, Channels { std::vector<float> (16) }, 16);
    const auto lines = capture.take();
    ASSERT_EQ (lines.size(), 2u);
    EXPECT_EQ (lines[0], "fxMultiComp::setParameter >> index:12, value:1.000000\n");
    // A knob at 1 stands for a ratio of 10:1. The line for the parameter comes before the one for
    // the setter it leads to.
    EXPECT_EQ (lines[1], "Compressor setRatio ratioValue:1.000000, comp_ratio:10.000000\n");
}

// ---------------------------------------------------------------------------------------------
// Dither engine

namespace
{
/** The noise alone: what the engine adds to silence, in input steps of 2^-23. */
std::vector<float> ditherNoise (DitheringDSP& dither, int length)
{
    // Silence is processed in place, so what is left in the buffer is the noise. The engine keeps
    // its state, and a second call carries on from the first.
    std::vector<float> out (size_t (length), 0.0f);
    dither.process (out.data(), out.data(), uint32_t (length));
    return out;
}

DitheringDSP makeDither (int32_t type, int32_t shaping, int32_t outBits, int32_t ditherBits, uint32_t seed)
{
    // The same arguments give the same noise, since the seed is one of them. The input is fixed at
    // 24 bits, which sets the size of a step.
    DitheringDSP dither;
    dither.seed (seed);
    dither.setDitherType (type);
    dither.setNoiseShaping (shaping);
    dither.setInOutBitDepth (24, outBits);
    dither.setDitherBit (ditherBits);
    return dither;
}

/** |H(e^jw)|² of a filter given as numerator and denominator coefficients of z^-k. */
double powerResponse (const std::vector<double>& b, const std::vector<double>& a, double frequency, double rate)
{
    // The polynomials are evaluated on the unit circle, where z^-k is a unit vector at the angle
    // −w·k. norm gives the squared magnitude, so the result is a power and takes 10·log10.
    std::complex<double> num = 0.0, den = 0.0;
    const double w = 2.0 * testsupport::kPi * frequency / rate;
    for (size_t k = 0; k < b.size(); ++k)
        num += b[k] * std::polar (1.0, -w * double (k));
    for (size_t k = 0; k < a.size(); ++k)
        den += a[k] * std::polar (1.0, -w * double (k));
    return std::norm (num / den);
}
} // namespace

TEST (DitheringDSP, RangesOfTheNoise)
{
    struct Row
    {
        int32_t outBits, ditherBits;
        int32_t signalBits, range;
    };
    // The bits are the word lengths' difference plus the dither bits, and the range is 2 to that
    // power: 24 to 16 bits with 1 dither bit gives 8 + 1 = 9 and 512.
    for (const Row& row : { Row { 16, 1, 9, 512 }, Row { 16, 2, 10, 1024 }, Row { 8, 1, 17, 131072 },
                            Row { 24, 1, 1, 2 }, Row { 24, 2, 2, 4 } })
    {
        SCOPED_TRACE (testing::Message() << "24 to " << row.outBits << " bits, " << row.ditherBits << " dither bits");
        auto dither = makeDither (DitheringDSP::kRectangular, DitheringDSP::kNoShaping, row.outBits, row.ditherBits, 31);
        EXPECT_EQ (dither.getSignalBits(), row.signalBits);
        EXPECT_EQ (dither.getNoiseRange(), row.range);
        // Whole input steps from −range/2 to range/2 − 1, both ends reached.
        const auto noise = ditherNoise (dither, 400000);
        double lowest = 0.0, highest = 0.0;
        for (float v : noise)
        {
            // Multiplying by 2^23 turns the float into input steps, which have to be whole numbers
            // without any tolerance.
            const double steps = double (v) * std::ldexp (1.0, 23);
            ASSERT_EQ (steps, std::round (steps));
            lowest = std::min (lowest, steps);
            highest = std::max (highest, steps);
        }
        EXPECT_EQ (lowest, -row.range / 2);
        // 400000 draws give each of 1024 values about 390 hits, so the top one must turn up. Of
        // 131072 values each gets about three, so there it is enough to come within one percent of
        // the top.
        if (row.range <= 1024)
            EXPECT_EQ (highest, row.range / 2 - 1);
        else
            EXPECT_GT (highest, 0.99 * (row.range / 2 - 1));
    }

    // 0 or 3 dither bits change nothing.
    auto dither = makeDither (DitheringDSP::kRectangular, DitheringDSP::kNoShaping, 16, 1, 1);
    for (int32_t bits : { 0, 3 })
    {
        dither.setDitherBit (bits);
        EXPECT_EQ (dither.getNoiseRange(), 512);
    }
}

TEST (DitheringDSP, TriangularDrawsOfRangeTwoGiveZeroThreeTimesAsOftenAsOne)
{
    // Three to one is what the sum of two even draws from 0 and 1 gives when it is halved and the
    // fraction dropped: the four pairs yield 0, 0, 0 and 1.
    auto dither = makeDither (DitheringDSP::kTriangular, DitheringDSP::kNoShaping, 24, 1, 5);
    ASSERT_EQ (dither.getNoiseRange(), 2);
    std::map<int32_t, int> counts;
    for (int i = 0; i < 200000; ++i)
        ++counts[dither.draw()];
    // The number of keys is checked before the lookups below, as operator[] would add a missing
    // one.
    ASSERT_EQ (counts.size(), 2u);
    // About 150000 zeros and 50000 ones are expected. The tolerance is close to four standard
    // deviations of the ratio.
    EXPECT_NEAR (double (counts[0]) / double (counts[1]), 3.0, 0.06);
}

TEST (DitheringDSP, UnknownTypeAddsNothing)
{
    // First-order shaping is switched on as well, so the exact match shows that it brings nothing
    // in by itself when no noise is drawn.
    auto dither = makeDither (7, DitheringDSP::kFirstOrder, 16, 1, 1);
    const auto in = testsupport::noise (1000, 3, 0.5f);
    std::vector<float> out (in.size());
    dither.process (in.data(), out.data(), uint32_t (in.size()));
    EXPECT_EQ (out, in);
}

TEST (DitheringDSP, ShapedNoiseSpectraFollowTheirFilters)
{
    struct Row
    {
        int32_t shaping;
        std::vector<double> b, a;
    };
    // Each row lists the coefficients of z^0, z^-1 and so on. The first-order filter passes 1 −
    // 0.95 = 0.05 at 0 Hz, or −26 dB. The leading 0 of the recursive one is a delay of one sample,
    // which doesn't change its power.
    const Row rows[] {
        { DitheringDSP::kFirstOrder, { 1.0, -0.95 }, { 1.0 } },
        { DitheringDSP::kFourthOrderRecursive, { 0.0, 1.0, -1.1474, 0.5383, -0.352, 0.3475 },
          { 1.0, 1.0587, 0.0676, -0.6054, -0.2738 } },
        { DitheringDSP::kFiveTap, { 1.0, -2.033, 2.165, -1.959, 1.590, -0.6149 }, { 1.0 } },
        { DitheringDSP::kNineTap, { 1.0, -2.847, 4.685, -6.214, 7.184, -6.639, 5.032, -3.263, 1.632, -0.4191 }, { 1.0 } },
    };
    constexpr int fftSize = 1024;
    const int length = 1 << 19;
    // The unshaped engine has the same settings and so the same noise level. Subtracting its band
    // power leaves the filter's effect alone.
    auto white = makeDither (DitheringDSP::kRectangular, DitheringDSP::kNoShaping, 16, 1, 77);
    const auto whiteSpectrum = testsupport::averagedPowerSpectrum (ditherNoise (white, length), fftSize);
    for (const Row& row : rows)
    {
        SCOPED_TRACE (testing::Message() << "shaping " << row.shaping);
        auto shaped = makeDither (DitheringDSP::kRectangular, row.shaping, 16, 1, 78);
        const auto spectrum = testsupport::averagedPowerSpectrum (ditherNoise (shaped, length), fftSize);
        // Eleven bands of 2 kHz end at 22000 Hz, just under half the sample rate. The bins are
        // about 43 Hz apart, so each band averages some 46 of them.
        for (double low = 0.0; low < 22000.0; low += 2000.0)
        {
            const double high = low + 2000.0;
            double expected = 0.0;
            int bins = 0;
            for (int k = 0; k <= fftSize / 2; ++k)
            {
                const double f = k * kRate / fftSize;
                if (f >= low && f < high)
                {
                    expected += powerResponse (row.b, row.a, f, kRate);
                    ++bins;
                }
            }
            // The powers are averaged first and turned into decibels afterwards, since a mean of
            // decibels would weigh the filter's dips too heavily.
            const double expectedDb = 10.0 * std::log10 (expected / bins);
            const double measuredDb = testsupport::bandPowerDb (spectrum, fftSize, kRate, low, high)
                                    - testsupport::bandPowerDb (whiteSpectrum, fftSize, kRate, low, high);
            EXPECT_NEAR (measuredDb, expectedDb, 0.3) << low << " to " << high << " Hz";
        }
    }
}

TEST (DitheringDSP, EachEngineDrawsFromItsOwnGenerator)
{
    auto first = makeDither (DitheringDSP::kTriangular, DitheringDSP::kNoShaping, 16, 1, 9);
    auto second = makeDither (DitheringDSP::kTriangular, DitheringDSP::kNoShaping, 16, 1, 9);
    auto other = makeDither (DitheringDSP::kRectangular, DitheringDSP::kNoShaping, 16, 1, 9);
    const auto a = ditherNoise (first, 5000);
    // These draws come between the two runs being compared. With a generator shared between
    // engines, the second run would start at another place in the sequence.
    ditherNoise (other, 5000);
    EXPECT_EQ (ditherNoise (second, 5000), a);
}

TEST (DitheringDSP, SwitchingTheShapingClearsItsHistories)
{
    auto dither = makeDither (DitheringDSP::kRectangular, DitheringDSP::kFourthOrderRecursive, 16, 1, 4);
    ditherNoise (dither, 100);
    // The shaping is set to the value it already has, and the histories still have to be cleared.
    dither.setNoiseShaping (DitheringDSP::kFourthOrderRecursive);
    // The recursive filter takes its input from the next sample on: after a clear it starts at 0.
    EXPECT_EQ (ditherNoise (dither, 1)[0], 0.0f);
}

// ---------------------------------------------------------------------------------------------
// Mastering limiter and dither

TEST (MasteringLimiter, DefaultsPassSignalsBelowFullScaleAndPutOvershootOnTheCeiling)
{
    fxDithering fx;
    powerOnAndSettle (fx, 1);
    auto in = testsupport::noise (20000, 41, 0.9f);
    // Exact equality means that below the ceiling the gain is 1 to the last bit and there is no
    // delay.
    EXPECT_EQ (processChannels (fx, Channels { in }, 128)[0], in);

    for (float spike : { 3.0f, -1.5f, 1.0001f, 100.0f })
    {
        SCOPED_TRACE (spike);
        auto spiked = in;
        spiked[5000] = spike;
        // Each spike gets its own effect, because the gain lowered by one spike takes about a
        // second to come back and would change the next result.
        fxDithering fx;
        powerOnAndSettle (fx, 1);
        const auto out = processChannels (fx, Channels { spiked }, 128)[0];
        // The overshoot lands on the ceiling with its sign kept and at the same index, whether it
        // is 1.0001 or 100, so the gain has to fall within that very sample.
        EXPECT_EQ (out[5000], std::copysign (1.0f, spike));
        EXPECT_LE (testsupport::peak (out), 1.0);
    }
}

TEST (MasteringLimiter, MakeUpLiftsALimitedFullScalePeakToTheCeiling)
{
    struct Row
    {
        float threshold, ceiling;
        double makeUpDb;
    };
    for (const Row& row : { Row { 2.0f / 3.0f, 1.0f, 9.99 }, Row { 1.0f, 1.0f, 0.0 }, Row { 0.0f, 0.5f, 14.97 } })
    {
        SCOPED_TRACE (testing::Message() << "threshold " << row.threshold << ", ceiling " << row.ceiling);
        fxDithering fx;
        fx.setParameter (fxDithering::kThreshold, row.threshold);
        fx.setParameter (fxDithering::kCeiling, row.ceiling);
        processChannels (fx, Channels { std::vector<float> (16) }, 16);
        // The target is a linear gain and is compared in decibels: 9.99 dB is a factor of about
        // 3.16. With both knobs at 1 there is nothing to make up.
        EXPECT_NEAR (20.0 * std::log10 (fx.getTargetGain()), row.makeUpDb, 1e-4);
    }
}

TEST (MasteringLimiter, AfterASpikeTheGainRecoversOverAboutOneSecond)
{
    fxDithering fx;
    powerOnAndSettle (fx, 1);
    std::vector<float> spike (64, 0.0f);
    spike[10] = 4.0f;
    processChannels (fx, Channels { spike }, 64);
    const double lowered = fx.getGain();
    // Without a real drop, the division below would have almost nothing as its divisor.
    ASSERT_LT (lowered, 0.9);
    // Quiet signal for one second: 1 − gain shrinks by (1 − 1/fs)^fs ≈ 1/e.
    processChannels (fx, Channels { testsupport::noise (int (kRate), 3, 0.01f) }, 128);
    EXPECT_NEAR ((1.0 - fx.getGain()) / (1.0 - lowered), std::exp (-1.0), 2e-3);
}

TEST (MasteringLimiter, MetersCloseA2205SampleWindow)
{
    fxDithering fx;
    auto read = [&] (int32_t id) {
        // A starting value that no meter would show makes a read that wrote nothing stand out.
        float v = 1234.0f;
        EXPECT_TRUE (fx.readData (id, &v, 4));
        return v;
    };
    EXPECT_EQ (read (fxDithering::kInputMeter), -20.0f);
    EXPECT_EQ (read (fxDithering::kOutputMeter), 0.0f);
    powerOnAndSettle (fx, 1);
    // Sample by sample: find a window's close, then count to the next one.
    auto samplesUntilChange = [&] (float sample) {
        const float before = read (fxDithering::kInputMeter);
        // The limit is more than two windows long, so −1 means that the reading did not move at
        // all.
        for (int n = 1; n < 5000; ++n)
        {
            processChannels (fx, Channels { { sample } }, 1);
            if (read (fxDithering::kInputMeter) != before)
                return n;
        }
        return -1;
    };
    // The settling run may have ended anywhere within a window, so the first close comes at an
    // unknown count. It serves to line the next count up with the start of a window.
    ASSERT_GT (samplesUntilChange (0.5f), 0);
    EXPECT_NEAR (read (fxDithering::kInputMeter), -6.02, 0.01);
    // The level is halved so that the close can be seen: with the same level as before, the
    // reading would stay at −6.02 dB.
    EXPECT_EQ (samplesUntilChange (0.25f), 2206);
    EXPECT_NEAR (read (fxDithering::kInputMeter), -12.04, 0.01);
    EXPECT_NEAR (read (fxDithering::kOutputMeter), -12.04, 0.01);
    // Another 2206 samples are one whole window, so none of the earlier signal is left in it.
    processChannels (fx, Channels { std::vector<float> (2206) }, 2206);
    EXPECT_TRUE (std::isinf (read (fxDithering::kInputMeter))) << "a silent window reads minus infinity";

    float small = 7.0f;
    // A request for fewer than the four bytes of a float is refused and leaves the caller's value
    // alone.
    EXPECT_FALSE (fx.readData (fxDithering::kInputMeter, &small, 2));
    EXPECT_EQ (small, 7.0f);
    EXPECT_EQ (fx.readDataSize (12), 4);
    EXPECT_EQ (fx.readDataSize (11), 0);
}

TEST (MasteringLimiter, ExactChoices)
{
    struct Row
    {
        const char* label;
        int32_t index;
        float value;
        int32_t outputBits, signalBits;
    };
    // The signal bits follow from 24 less the output bits plus the dither bits: 8 bits out gives
    // 16 + 1 = 17. Rows that change something else expect 16 bits, the default word length. A
    // value between two choices changes nothing.
    const Row rows[] {
        { "16 bits", fxDithering::kWordLength, 0.002f, 16, 9 },
        { "between choices: 16 bits", fxDithering::kWordLength, 0.0025f, 16, 9 },
        { "8 bits", fxDithering::kWordLength, 0.0f, 8, 17 },
        { "24 bits", fxDithering::kWordLength, 0.004f, 24, 1 },
        { "anything but 0 is 2 dither bits", fxDithering::kDitherBits, 0.001f, 16, 10 },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE (row.label);
        fxDithering fx;
        fx.setParameter (row.index, row.value);
        processChannels (fx, Channels { std::vector<float> (16) }, 16);
        EXPECT_EQ (fx.getOutputBitDepth(), row.outputBits);
        EXPECT_EQ (fx.getDither().getSignalBits(), row.signalBits);
    }
    fxDithering fx;
    fx.setParameter (fxDithering::kOutputMeter, 0.7f);
    EXPECT_EQ (fx.getParameter (fxDithering::kOutputMeter), 0.0f) << "meter ids store nothing";
}

TEST (MasteringLimiter, DitherAddsAboutOneStepOfTheOutputWordOnlyWhenOnAndOfAKnownType)
{
    struct Row
    {
        const char* label;
        float on, type;
        bool dithered;
    };
    const auto in = testsupport::noise (20000, 43, 0.5f);
    for (const Row& row : { Row { "rectangular", 1.0f, 0.001f, true }, Row { "triangular", 1.0f, 0.002f, true },
                            Row { "off", 0.0f, 0.001f, false }, Row { "unknown type", 1.0f, 0.0015f, false } })
    {
        SCOPED_TRACE (row.label);
        fxDithering fx;
        // A fixed seed makes the bounds below meet the same noise on each run.
        fx.getDither().seed (3);
        fx.setParameter (fxDithering::kDitherOn, row.on);
        fx.setParameter (fxDithering::kDitherType, row.type);
        powerOnAndSettle (fx, 1);
        const auto out = processChannels (fx, Channels { in }, 128)[0];
        // One step of a signed 16-bit word. The noise spans 512 input steps, so it reaches at most
        // 256 · 2^-23 = 2^-15, which is exactly this step. The factor 1.0001 leaves room for the
        // rounding of the sum.
        const double step16 = std::ldexp (1.0, -15);
        if (row.dithered)
        {
            EXPECT_GT (maxDifference (out, in), 0.5 * step16);
            EXPECT_LE (maxDifference (out, in), step16 * 1.0001);
        }
        else
            EXPECT_EQ (out, in);
    }
}

TEST (MasteringLimiter, TimesFollowTheRate)
{
    for (float rate : { 8000.0f, 96000.0f, 192000.0f })
    {
        SCOPED_TRACE (rate);
        fxDithering fx;
        // The release is written before the rate changes and no block runs afterwards, so the rate
        // update has to take the knob into account by itself.
        fx.setParameter (fxDithering::kRelease, 0.5f);
        fx.setSampleRate (rate);
        fx.updateSampleRate();
        // At 8000 Hz the 10 µs attack is just 0.08 of a sample, so its coefficient is close to 1;
        // at 192000 Hz it is nearly two samples.
        EXPECT_NEAR (fx.getAttackCoefficient(), testsupport::onePoleCoefficient (1e-5, rate), 1e-6);
        EXPECT_NEAR (fx.getReleaseCoefficient(), testsupport::onePoleCoefficient (0.500005, rate), 1e-9);
    }
}

TEST (MasteringDynamics, SplitBlocksInputUntouchedAndNoAllocation)
{
    for (const char* id : { "mastering.multiComp", "mastering.Dithering" })
    {
        SCOPED_TRACE (id);
        testsupport::FxSettings settings;
        if (std::string (id) == "mastering.multiComp")
            for (int32_t b = 0; b < 4; ++b)
            {
                settings.push_back ({ bandIndex (b, fxMultiComp::kThreshold), 0.6f });
                settings.push_back ({ bandIndex (b, fxMultiComp::kRatio), 0.8f });
                // The last band has no crossover of its own. The other three get 300, 1200 and
                // 2700 Hz.
                if (b < 3)
                    settings.push_back ({ bandIndex (b, fxMultiComp::kCrossover), 300.0f * float (b + 1) * float (b + 1) });
            }
        else
            settings.push_back ({ fxDithering::kThreshold, 0.5f });
        auto in = testsupport::noise (6000, 11, 0.9f);
        // One sample far above full scale makes the limiter pull its gain down in the middle of
        // the run, so its recovery has to carry across block borders too.
        in[3000] = 2.5f;
        testsupport::expectOddBlocksLikeWhole (
            testsupport::renderWholeAndInOddBlocks ([&] { return testsupport::makeSettledAtProcessRate (id, settings); }, in), in);
    }
}
