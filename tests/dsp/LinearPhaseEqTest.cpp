/*
 * Checks an equaliser whose bands are FIR filters cut from a biquad's impulse response, which
 * starts at tap 127 under a Hamming window. Parameters are written per band, a block is run, and
 * then the output, the taps or the design frequency are compared with references worked out here
 * in double precision. Bands that are on run in series, so each adds 127 samples of latency.
 * Further tests cover refused designs, a change of sample rate, the parameter texts and odd block
 * sizes.
 */
#include "BlockSplit.h"
#include "FxHarness.h"
#include "SampleRateScope.h"
#include "SpectrumProbe.h"
#include "TestSignals.h"

#include "effects/mastering/fxLinearPhaseEQ.h"
#include "framework/FxRegistry.h"
#include "framework/MultiChannelFx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>

using namespace DSPLib;
using testsupport::powerOnAndSettle;
using testsupport::processChannels;

namespace
{
using Channels = std::vector<std::vector<float>>;
using EQ = fxLinearPhaseEQ;
constexpr double kRate = 44100.0;

// Parameters lie in equal runs per band, so a band's first index is the band number times the
// stride.
int32_t bandIndex (int32_t band, int32_t offset) { return band * EQ::kBandStride + offset; }

/** The Hamming window's value where the response starts. */
const double kWindowAtDelay = 0.54 - 0.46 * std::cos (2.0 * testsupport::kPi * 127.0 / 255.0);

// Frequency, gain and Q are written in their own units, while the type is a choice in steps of
// 0.001, with 0 for the peak.
void setBand (IFxCommon& fx, int32_t band, float type, float hz, float gainDb, float q)
{
    fx.setParameter (bandIndex (band, EQ::kOn), 1.0f);
    fx.setParameter (bandIndex (band, EQ::kType), type);
    fx.setParameter (bandIndex (band, EQ::kFrequency), hz);
    fx.setParameter (bandIndex (band, EQ::kGain), gainDb);
    fx.setParameter (bandIndex (band, EQ::kQ), q);
}

/** |H| of the cookbook peak (R. Bristow-Johnson), worked out in double precision. */
double cookbookPeakMagnitude (double f0, double gainDb, double q, double f, double rate)
{
    // A is the square root of the linear gain, hence the division by 40: 6 dB gives A = 1.4125,
    // and at the centre frequency the ratio below comes to A² = 1.995.
    const double A = std::pow (10.0, gainDb / 40.0), w0 = 2.0 * testsupport::kPi * f0 / rate;
    const double alpha = std::sin (w0) / (2.0 * q);
    const std::complex<double> z1 = std::polar (1.0, -2.0 * testsupport::kPi * f / rate), z2 = z1 * z1;
    const std::complex<double> num = (1.0 + alpha * A) - 2.0 * std::cos (w0) * z1 + (1.0 - alpha * A) * z2;
    const std::complex<double> den = (1.0 + alpha / A) - 2.0 * std::cos (w0) * z1 + (1.0 - alpha / A) * z2;
    return std::abs (num / den);
}

std::vector<float> impulseResponse (IFxCommon& fx, int length)
{
    powerOnAndSettle (fx, 1);
    return processChannels (fx, Channels { testsupport::impulse (length) }, 128)[0];
}
} // namespace

TEST (LinearPhaseEq, ABandAtZeroDecibelsIsADelayOf127SamplesTimesTheWindow)
{
    struct Row
    {
        const char* label;
        float type;
    };
    // A 0 dB peak, and the defaults (low shelf, 0 Hz, 0 dB, whose coefficients are b = a = (1, −2, 1)).
    for (const Row& row : { Row { "0 dB peak", 0.0f }, Row { "low shelf at 0 Hz", 0.001f } })
    {
        SCOPED_TRACE (row.label);
        EQ fx;
        // The low shelf row turns the band on and writes nothing else, so the defaults are what it
        // tests; its type value serves just to skip the peak's settings.
        fx.setParameter (bandIndex (0, EQ::kOn), 1.0f);
        if (row.type == 0.0f)
            setBand (fx, 0, 0.0f, 1000.0f, 0.0f, 1.0f);
        powerOnAndSettle (fx, 1);
        const auto in = testsupport::noise (3000, 51, 0.5f);
        const auto out = processChannels (fx, Channels { in }, 128)[0];
        // The first 127 outputs have no input sample to be compared with.
        for (size_t i = 127; i < in.size(); ++i)
            ASSERT_NEAR (out[i], in[i - 127] * kWindowAtDelay, 1e-6) << "sample " << i;
    }
}

TEST (LinearPhaseEq, PeakBandHasTheCookbookResponseDelayed)
{
    EQ fx;
    setBand (fx, 1, 0.0f, 1000.0f, 6.0f, 1.0f);
    const auto response = impulseResponse (fx, 256);

    // The reference: the cookbook peak's impulse response worked out in double precision, from
    // sample 127 on, under the falling half of the Hamming window.
    const double A = std::pow (10.0, 6.0 / 40.0), w0 = 2.0 * testsupport::kPi * 1000.0 / kRate;
    // The Q is 1, so the cookbook's 2·Q is just 2. Dividing by a0 makes the recursion's leading
    // coefficient 1.
    const double alpha = std::sin (w0) / 2.0, a0 = 1.0 + alpha / A;
    const double b[] { (1.0 + alpha * A) / a0, -2.0 * std::cos (w0) / a0, (1.0 - alpha * A) / a0 };
    const double a[] { -2.0 * std::cos (w0) / a0, (1.0 - alpha / A) / a0 };
    std::vector<float> reference (256, 0.0f);
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    // 129 steps fill indices 127 to 255, the last of the 256 taps.
    for (int m = 0; m < 129; ++m)
    {
        const double x = m == 0 ? 1.0 : 0.0;
        const double y = b[0] * x + b[1] * x1 + b[2] * x2 - a[0] * y1 - a[1] * y2;
        // The older value has to move before the newer one overwrites it, or both delays would
        // hold the same sample.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        // The window falls from almost 1 at m = 0 to 0.08 at m = 128.
        reference[size_t (127 + m)] = float (y * (0.54 - 0.46 * std::cos (2.0 * testsupport::kPi * (127 + m) / 255.0)));
    }

    struct Row
    {
        double hz;
        /** What cutting the response after 129 samples under the window costs against the
            untouched cookbook curve: most at the centre, where the response rings longest. */
        double cookbookToleranceDb;
    };
    for (const Row& row : { Row { 50.0, 0.1 }, Row { 300.0, 0.15 }, Row { 700.0, 0.3 }, Row { 1000.0, 0.45 },
                            Row { 1500.0, 0.15 }, Row { 4000.0, 0.1 }, Row { 15000.0, 0.1 } })
    {
        SCOPED_TRACE (row.hz);
        // The response is held to 0.01 dB against the windowed reference, which has the same cut,
        // and more loosely against the curve of the uncut filter.
        const double measured = testsupport::toDb (testsupport::firMagnitudeAt (response, row.hz, kRate));
        EXPECT_NEAR (measured, testsupport::toDb (testsupport::firMagnitudeAt (reference, row.hz, kRate)), 0.01);
        EXPECT_NEAR (measured, testsupport::toDb (cookbookPeakMagnitude (1000.0, 6.0, 1.0, row.hz, kRate)),
                     row.cookbookToleranceDb);
    }
    // Linear phase about sample 127: the response's energy is centred there.
    double centre = 0.0, energy = 0.0;
    // The centre is the mean index weighted by the squared taps; a lone tap at 127 would give
    // exactly 127.
    for (size_t i = 0; i < response.size(); ++i)
    {
        centre += double (i) * response[i] * response[i];
        energy += double (response[i]) * response[i];
    }
    EXPECT_NEAR (centre / energy, 127.0, 1.0);
}

TEST (LinearPhaseEq, BandsRunOnTheConvolutionEngineAsTheirTapsSay)
{
    EQ fx;
    setBand (fx, 0, 0.002f, 3000.0f, -4.0f, 0.8f); // high shelf
    setBand (fx, 4, 0.003f, 9000.0f, 0.0f, 0.707f); // low-pass
    powerOnAndSettle (fx, 1);
    const auto in = testsupport::noise (4000, 52, 0.5f);
    const auto out = processChannels (fx, Channels { in }, 100)[0];
    // Direct form over the two bands' taps in series, worked out here.
    std::vector<double> stage (in.begin(), in.end());
    for (int32_t band : { 0, 4 })
    {
        // The taps are read after the run. Band 4 takes what band 0 gave out, so the stages have
        // to follow the band order.
        const auto& taps = fx.getBand (band).getCore().getTaps();
        std::vector<double> next (stage.size(), 0.0);
        for (size_t n = 0; n < stage.size(); ++n)
            for (size_t k = 0; k < taps.size() && k <= n; ++k)
                next[n] += double (taps[k]) * stage[n - k];
        stage = next;
    }
    for (size_t i = 0; i < in.size(); ++i)
        ASSERT_NEAR (out[i], stage[i], 2e-5) << "sample " << i;
}

TEST (LinearPhaseEq, AllBandsOffPassTheInputUndelayedAndTheLatencyFollowsTheBands)
{
    MultiChannelFx fx ("mastering.linearPhaseEQ");
    fx.setNumChannels (2);
    EXPECT_EQ (fx.getLatencySamples(), 0);
    powerOnAndSettle (fx, 2);
    const auto in = testsupport::noise (2000, 53, 0.5f);
    // Exact equality holds the effect to leaving the samples alone when no band is on: neither a
    // delay nor a rounding is allowed.
    EXPECT_EQ (processChannels (fx, Channels { in, in }, 128)[0], in);

    struct Step
    {
        int32_t band;
        float on;
        int32_t latency;
    };
    // The steps build on one another, so their order matters. Three bands on give 3 · 127 = 381. A
    // switch at 0.9 counts as on and one at 0.5 as off, and the latency has to be right without a
    // block in between.
    for (const Step& step : { Step { 0, 1.0f, 127 }, Step { 5, 1.0f, 254 }, Step { 7, 0.9f, 381 }, Step { 0, 0.0f, 254 },
                              Step { 5, 0.5f, 127 } })
    {
        fx.setParameter (bandIndex (step.band, EQ::kOn), step.on);
        EXPECT_EQ (fx.getLatencySamples(), step.latency) << "band " << step.band << " at " << step.on;
    }
    std::unique_ptr<IFxCommon> other (FxRegistry::createFx ("mastering.Dithering"));
    EXPECT_EQ (other->getLatencySamples(), 0) << "the interface's default";
}

TEST (LinearPhaseEq, DesignsItRefusesOrKeeps)
{
    struct Row
    {
        const char* label;
        int32_t index;
        float value;
        float rate;
        double cyclesPerSample;
        bool keepsTaps;
    };
    // A refused value is still stored and read back; what stays is the design. 22000 Hz at a rate
    // of 32000 is designed at 0.45 cycles per sample, which is 14400 Hz.
    const Row rows[] {
        { "a Q of 0 is refused", bandIndex (0, EQ::kQ), 0.0f, 44100.0f, 1000.0 / 44100.0, true },
        { "a negative Q is refused", bandIndex (0, EQ::kQ), -1.0f, 44100.0f, 1000.0 / 44100.0, true },
        { "a type between choices keeps the filter", bandIndex (0, EQ::kType), 0.0015f, 44100.0f, 1000.0 / 44100.0, true },
        { "above Nyquist is designed below it", bandIndex (0, EQ::kFrequency), 22000.0f, 32000.0f, 0.45, false },
        { "0 Hz stays", bandIndex (0, EQ::kFrequency), 0.0f, 44100.0f, 0.0, false },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE (row.label);
        EQ fx;
        fx.setSampleRate (row.rate);
        fx.updateSampleRate();
        setBand (fx, 0, 0.0f, 1000.0f, 6.0f, 2.0f);
        processChannels (fx, Channels { std::vector<float> (16) }, 16);
        // This is a copy, not a reference, so a later design can't change it. A block runs before
        // each reading so that the written parameters have been taken up.
        const auto before = fx.getBand (0).getCore().getTaps();
        fx.setParameter (row.index, row.value);
        processChannels (fx, Channels { std::vector<float> (16) }, 16);
        EXPECT_EQ (fx.getParameter (row.index), row.value);
        EXPECT_NEAR (fx.getBand (0).getCore().getFrequency(), row.cyclesPerSample, 1e-7);
        EXPECT_EQ (fx.getBand (0).getCore().getTaps() == before, row.keepsTaps);
        for (float tap : fx.getBand (0).getCore().getTaps())
            ASSERT_TRUE (std::isfinite (tap));
    }
}

TEST (LinearPhaseEq, ARateChangeDesignsTheBandsAgainFromTheirHertz)
{
    EQ changed;
    setBand (changed, 2, 0.0f, 1000.0f, 6.0f, 1.0f);
    processChannels (changed, Channels { std::vector<float> (16) }, 16);
    // No block follows the rate change, so the update itself has to design the band again: 1000 /
    // 88200 is about 0.01134 cycles per sample.
    changed.setSampleRate (88200.0f);
    changed.updateSampleRate();
    EXPECT_NEAR (changed.getBand (2).getCore().getFrequency(), 1000.0 / 88200.0, 1e-8);

    // The second effect is made while the scope holds the new rate. Equal taps show that nothing
    // of the first design is left in the one that changed.
    testsupport::SampleRateScope scope (88200.0f);
    EQ fresh;
    setBand (fresh, 2, 0.0f, 1000.0f, 6.0f, 1.0f);
    processChannels (fresh, Channels { std::vector<float> (16) }, 16);
    EXPECT_EQ (changed.getBand (2).getCore().getTaps(), fresh.getBand (2).getCore().getTaps());
}

TEST (LinearPhaseEq, Texts)
{
    EQ fx;
    fx.setParameter (bandIndex (1, EQ::kFrequency), 1000.0f);
    fx.setParameter (bandIndex (1, EQ::kGain), -3.5f);
    EXPECT_EQ (fx.getParameterText (bandIndex (1, EQ::kFrequency)), L"1000.00Hz");
    EXPECT_EQ (fx.getParameterText (bandIndex (1, EQ::kGain)), L"-3.50dB");
    // The Q was never written, so this is the default's text, rounded to two decimals.
    EXPECT_EQ (fx.getParameterText (bandIndex (1, EQ::kQ)), L"0.71");
    EXPECT_EQ (fx.getParameterText (bandIndex (1, EQ::kOn)), L"");
    EXPECT_EQ (fx.getParameterText (bandIndex (1, EQ::kType)), L"");
}

TEST (LinearPhaseEq, SplitBlocksInputUntouchedAndNoAllocation)
{
    auto make = [] {
        auto fx = std::make_unique<EQ>();
        // The types repeat after five bands while frequency and gain keep moving: band 0 has type
        // 0 at 200 Hz and +3 dB, band 5 has type 0 again at 1200 Hz and −2 dB.
        for (int32_t b = 0; b < EQ::kNumBands; ++b)
            setBand (*fx, b, float (b % 5) * 0.001f, 200.0f * float (b + 1), 3.0f - float (b), 0.9f);
        powerOnAndSettle (*fx, 1);
        return fx;
    };
    const auto in = testsupport::noise (6000, 54, 0.5f);
    // FFT partitions round differently.
    testsupport::expectOddBlocksLikeWhole (testsupport::renderWholeAndInOddBlocks (make, in), in, 1e-6);
}
