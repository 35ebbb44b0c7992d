/*
 * Checks the second-order filter section in two stages: first the coefficients its designs
 * produce, then the samples it computes with them. A table of designs with expected levels anchors
 * the response tests, and a closed-form magnitude extends the comparison to whole frequency
 * sweeps. The processing tests compare differently driven filters sample for sample, because a
 * filter carries state from call to call and two runs agree only if state and coefficients both
 * match. The last tests cover the gradually moving peak gain and the first-order shelf, which uses
 * the same coefficients with the second-order ones at zero.
 */
#include "framework/FiltBiQuad.h"

#include "BiQuadResponse.h"
#include "BlockSplit.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

using namespace DSPLib;
using namespace testsupport;

namespace
{
using Design = CookbookDesign;

/** Designs f as the library would for a cookbook row; shelves take the slope argument (S × 4). */
void designFilter (FiltBiQuad& f, Design design, float gainDb, float f0, float qOrSlope, float rate)
{
    switch (design)
    {
        case Design::peak: f.setPeak (gainDb, f0, qOrSlope, rate); break;
        case Design::lowpass: f.setLowpass (gainDb, f0, qOrSlope, rate); break;
        case Design::highpass: f.setHighpass (gainDb, f0, qOrSlope, rate); break;
        case Design::bandpass: f.setBandpass (gainDb, f0, qOrSlope, rate); break;
        case Design::lowShelf: f.setLowShelf (gainDb, f0, qOrSlope, rate); break;
        case Design::highShelf: f.setHighShelf (gainDb, f0, qOrSlope, rate); break;
    }
}

/** The closed form takes Q, or the shelf slope S (a quarter of the slope argument). */
double closedFormDb (Design design, float gainDb, float f0, float qOrSlope, double f, double rate)
{
    // The filter's slope argument is four times the cookbook's S, so 4 stands for S = 1 and 2 for
    // S = 0.5. Q passes through unscaled.
    const bool shelf = design == Design::lowShelf || design == Design::highShelf;
    return cookbookMagnitudeDb (design, gainDb, f0, shelf ? qOrSlope * 0.25 : qOrSlope, f, rate);
}

double magnitudeDb (const FiltBiQuad& f, double frequency, double rate)
{
    // There is no a0 among the coefficients: all five are already divided by it, so the
    // denominator starts with 1.
    const BiQuadCoefficients& c = f.getCoefficients();
    return biquadMagnitudeDb (c.b0, c.b1, c.b2, c.a1, c.a2, frequency, rate);
}

/** What float coefficients can resolve at one frequency: each coefficient carries a relative error
    of a few ulp from its design, which weighs in where the numerator or denominator is small beside
    the coefficients themselves (poles and zeros near z = 1 at low frequencies). */
double roundingToleranceDb (const FiltBiQuad& f, double frequency, double rate)
{
    const BiQuadCoefficients& c = f.getCoefficients();
    const std::complex<double> z1 = std::polar (1.0, -2.0 * kPi * frequency / rate);
    // The distance of numerator and denominator from zero sets how much a coefficient error
    // counts. For a 1 kHz low-pass at 48 kHz near zero frequency, the denominator is about 0.0157
    // while its coefficients add up to 3.65 in size, so errors grow some 230 times.
    const double numerator = std::abs (double (c.b0) + double (c.b1) * z1 + double (c.b2) * z1 * z1);
    const double denominator = std::abs (1.0 + double (c.a1) * z1 + double (c.a2) * z1 * z1);
    // Rounding to a float costs a relative error of at most 2^−24. Four of these, about 2.4e-7,
    // are allowed per coefficient.
    const double ulps = 4.0 * std::ldexp (1.0, -24);
    const double relative = ulps * ((std::fabs (c.b0) + std::fabs (c.b1) + std::fabs (c.b2)) / numerator
                                    + (1.0 + std::fabs (c.a1) + std::fabs (c.a2)) / denominator);
    // 20 / ln 10, about 8.69, turns a small relative error into dB. In the low-pass example above
    // it adds roughly 0.0005 dB to the fixed 0.001 dB.
    return 0.001 + 20.0 / std::log (10.0) * relative;
}

// One design together with one frequency to probe and the level expected there. Several rows
// repeat a design to sample its pass band, corner and stop band.
struct ResponseRow
{
    const char* label;
    Design design;
    float gainDb;
    float f0;
    float qOrSlope;
    float rate;
    double probe;
    double expectedDb;
};

// Expected values are the cookbook's closed form at the probe frequency. Filters whose numerator
// is scaled by A = 10^(gain/40) sit at gain/2 dB in their pass band.
const ResponseRow responseRows[] = {
    { "peak +6 dB at f0", Design::peak, 6.0f, 1000.0f, 1.0f, 48000.0f, 1000.0, 6.0000 },
    { "peak +6 dB a decade below", Design::peak, 6.0f, 1000.0f, 1.0f, 48000.0f, 100.0, 0.0652 },
    { "peak +6 dB at 3 kHz", Design::peak, 6.0f, 1000.0f, 1.0f, 48000.0f, 3000.0, 0.7593 },
    { "peak +6 dB at 20 kHz", Design::peak, 6.0f, 1000.0f, 1.0f, 48000.0f, 20000.0, 0.0020 },
    { "peak -12 dB Q4 at f0", Design::peak, -12.0f, 250.0f, 4.0f, 44100.0f, 250.0, -12.0000 },
    { "peak -12 dB Q4 at 200 Hz", Design::peak, -12.0f, 250.0f, 4.0f, 44100.0f, 200.0, -3.1556 },
    { "peak -12 dB Q4 at 1 kHz", Design::peak, -12.0f, 250.0f, 4.0f, 44100.0f, 1000.0, -0.0711 },
    { "lowpass pass band", Design::lowpass, 0.0f, 1000.0f, 0.7071f, 48000.0f, 10.0, 0.0000 },
    { "lowpass at f0", Design::lowpass, 0.0f, 1000.0f, 0.7071f, 48000.0f, 1000.0, -3.0104 },
    { "lowpass two octaves up", Design::lowpass, 0.0f, 1000.0f, 0.7071f, 48000.0f, 4000.0, -24.4765 },
    { "lowpass at 16 kHz", Design::lowpass, 0.0f, 1000.0f, 0.7071f, 48000.0f, 16000.0, -56.8813 },
    { "lowpass -6 dB pass band", Design::lowpass, -6.0f, 5000.0f, 2.0f, 96000.0f, 10.0, -3.0000 },
    { "lowpass Q2 resonance", Design::lowpass, -6.0f, 5000.0f, 2.0f, 96000.0f, 5000.0, 3.0206 },
    { "lowpass Q2 stop band", Design::lowpass, -6.0f, 5000.0f, 2.0f, 96000.0f, 20000.0, -29.3325 },
    { "highpass a decade below", Design::highpass, 0.0f, 200.0f, 0.7071f, 48000.0f, 20.0, -40.0014 },
    { "highpass at f0", Design::highpass, 0.0f, 200.0f, 0.7071f, 48000.0f, 200.0, -3.0104 },
    { "highpass pass band", Design::highpass, 0.0f, 200.0f, 0.7071f, 48000.0f, 10000.0, 0.0000 },
    { "mic highpass an octave below", Design::highpass, -0.1f, 60.0f, 0.65f, 44100.0f, 30.0, -12.7141 },
    { "mic highpass at f0", Design::highpass, -0.1f, 60.0f, 0.65f, 44100.0f, 60.0, -3.7917 },
    { "mic highpass pass band", Design::highpass, -0.1f, 60.0f, 0.65f, 44100.0f, 1000.0, -0.0558 },
    { "bandpass peak", Design::bandpass, 0.0f, 2000.0f, 2.0f, 48000.0f, 2000.0, 0.0000 },
    { "bandpass an octave below", Design::bandpass, 0.0f, 2000.0f, 2.0f, 48000.0f, 1000.0, -10.0560 },
    { "bandpass two octaves up", Design::bandpass, 0.0f, 2000.0f, 2.0f, 48000.0f, 8000.0, -18.4594 },
    { "low shelf S=1 below", Design::lowShelf, 9.0f, 300.0f, 4.0f, 48000.0f, 10.0, 9.0000 },
    { "low shelf S=1 at f0 (half gain)", Design::lowShelf, 9.0f, 300.0f, 4.0f, 48000.0f, 300.0, 4.5000 },
    { "low shelf S=1 above", Design::lowShelf, 9.0f, 300.0f, 4.0f, 48000.0f, 10000.0, 0.0000 },
    { "low shelf S=0.5 below", Design::lowShelf, 12.0f, 500.0f, 2.0f, 44100.0f, 10.0, 11.9935 },
    { "low shelf S=0.5 at f0", Design::lowShelf, 12.0f, 500.0f, 2.0f, 44100.0f, 500.0, 6.0000 },
    { "low shelf S=0.5 above", Design::lowShelf, 12.0f, 500.0f, 2.0f, 44100.0f, 5000.0, 0.1458 },
    { "high shelf S=1 below", Design::highShelf, -6.0f, 4500.0f, 4.0f, 48000.0f, 100.0, 0.0000 },
    { "high shelf S=1 at f0", Design::highShelf, -6.0f, 4500.0f, 4.0f, 48000.0f, 4500.0, -3.0000 },
    { "high shelf S=1 above", Design::highShelf, -6.0f, 4500.0f, 4.0f, 48000.0f, 20000.0, -5.9997 },
    { "high shelf S=0.25 below", Design::highShelf, 8.0f, 3000.0f, 1.0f, 96000.0f, 100.0, 0.0302 },
    { "high shelf S=0.25 at f0", Design::highShelf, 8.0f, 3000.0f, 1.0f, 96000.0f, 3000.0, 4.0000 },
    { "high shelf S=0.25 above", Design::highShelf, 8.0f, 3000.0f, 1.0f, 96000.0f, 30000.0, 7.8842 },
};
} // namespace

TEST (FiltBiQuad, CookbookDesignsMatchTheClosedFormAtTheTabledPoints)
{
    for (const ResponseRow& row : responseRows)
    {
        SCOPED_TRACE (row.label);
        FiltBiQuad f;
        designFilter (f, row.design, row.gainDb, row.f0, row.qOrSlope, row.rate);
        // Deep stop bands lose digits to single-precision coefficients.
        const double tolerance = row.expectedDb < -40.0 ? 0.05 : 0.005;
        EXPECT_NEAR (magnitudeDb (f, row.probe, row.rate), row.expectedDb, tolerance);
        // This checks the closed form itself against the table. The sweep in the next test relies
        // on it, so an error in it would show here first.
        EXPECT_NEAR (closedFormDb (row.design, row.gainDb, row.f0, row.qOrSlope, row.probe, row.rate), row.expectedDb, 1e-4);
    }
}

TEST (FiltBiQuad, CookbookDesignsMatchTheClosedFormAcrossTheBand)
{
    // Each design is repeated at three rates, so the row's own rate, probe and expected level are
    // left unused and the closed form supplies the reference.
    for (float rate : { 44100.0f, 48000.0f, 96000.0f })
    {
        for (const ResponseRow& row : responseRows)
        {
            SCOPED_TRACE (row.label);
            FiltBiQuad f;
            designFilter (f, row.design, row.gainDb, row.f0, row.qOrSlope, rate);
            // Steps of 5 % space the probes evenly in pitch, 142 of them at 44.1 kHz. They end at
            // 0.45 of the rate, short of Nyquist, where the low-pass response goes to zero and its
            // level in dB has no bound.
            for (double probe = 20.0; probe < 0.45 * rate; probe *= 1.05)
            {
                const double expected = closedFormDb (row.design, row.gainDb, row.f0, row.qOrSlope, probe, rate);
                ASSERT_NEAR (magnitudeDb (f, probe, rate), expected, roundingToleranceDb (f, probe, rate))
                    << "at " << probe << " Hz, rate " << rate;
            }
        }
    }
}

TEST (FiltBiQuad, ProcessingRealisesTheDesignedResponse)
{
    for (const ResponseRow& row : responseRows)
    {
        // Leaves out two rows, the low-pass at −56.9 dB and the high-pass at −40.0 dB, whose
        // output would be very small against the sine going in.
        if (row.expectedDb < -30.0)
            continue;
        SCOPED_TRACE (row.label);
        // One second of samples, whatever the rate, at an amplitude of 0.25 that is divided out
        // again below so that the gain alone remains.
        const auto x = sine (row.probe, row.rate, int (row.rate), 0.25);
        for (bool highPrecision : { false, true })
        {
            // Each precision gets a fresh filter, so neither run starts with what the other left
            // in the state.
            FiltBiQuad f;
            designFilter (f, row.design, row.gainDb, row.f0, row.qOrSlope, row.rate);
            std::vector<float> y (x.size());
            if (highPrecision)
                f.processHighPrecision (x.data(), y.data(), uint32_t (y.size()));
            else
                f.process (x.data(), y.data(), uint32_t (y.size()));
            const double measured = toDb (amplitudeAt (y, row.probe, row.rate, y.size() / 2) / 0.25);
            EXPECT_NEAR (measured, row.expectedDb, 0.02);
        }
    }
}

TEST (FiltBiQuad, ZeroDecibelPeakIsExactlyPassThrough)
{
    FiltBiQuad f;
    f.setPeak (0.0f, 1234.0f, 0.8f, 44100.0f);
    const BiQuadCoefficients& c = f.getCoefficients();
    // At 0 dB the factor A is 1, which makes numerator and denominator the same polynomial. They
    // then cancel at all frequencies, and the test asks for this to hold exactly in float, not
    // just closely.
    EXPECT_EQ (c.b0, 1.0f);
    EXPECT_EQ (c.b1, c.a1);
    EXPECT_EQ (c.b2, c.a2);
}

TEST (FiltBiQuad, ShelfSlopeFourIsTheCookbookShelfWithSEqualOne)
{
    // The cookbook's S = 1 shelf: alpha = sin(w0)/2 · sqrt((A + 1/A)(1/S − 1) + 2) = sin(w0)/√2.
    const double a = std::pow (10.0, 5.0 / 40.0);
    // Two pi is a float constant widened to double, so w0 carries the rounding of the float. The
    // difference is far below the 2e-6 allowed at the end.
    const double w0 = double (6.2831855f) * 800.0 / 44100.0;
    // With S = 1 the factor (1/S − 1) is zero, which removes the term in A and leaves alpha
    // independent of the gain.
    const double alpha = std::sin (w0) / std::sqrt (2.0);
    const double c = std::cos (w0), r = 2.0 * std::sqrt (a) * alpha;
    const double a0 = (a + 1) + (a - 1) * c + r;
    // The order is b0, b1, b2, a1, a2, the same as in got below, each already divided by a0.
    const double expected[] = { a * ((a + 1) - (a - 1) * c + r) / a0, 2 * a * ((a - 1) - (a + 1) * c) / a0,
                                a * ((a + 1) - (a - 1) * c - r) / a0, -2 * ((a - 1) + (a + 1) * c) / a0,
                                ((a + 1) + (a - 1) * c - r) / a0 };
    FiltBiQuad f;
    f.setLowShelf (5.0f, 800.0f, 4.0f, 44100.0f);
    const BiQuadCoefficients& k = f.getCoefficients();
    const float got[] = { k.b0, k.b1, k.b2, k.a1, k.a2 };
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR (got[i], expected[i], 2e-6) << "coefficient " << i;
}

TEST (FiltBiQuad, DesignsWriteTheTargetCopyAndKeepTheState)
{
    const auto x = noise (2000, 4);
    // Both filters take the same design and the same first half, so they reach the middle with
    // equal state. From there on a difference can come only from how the new coefficients are put
    // in.
    FiltBiQuad redesigned, reference;
    redesigned.setLowpass (0.0f, 2000.0f, 0.7f, 44100.0f);
    reference.setLowpass (0.0f, 2000.0f, 0.7f, 44100.0f);
    std::vector<float> a (x.size()), b (x.size());
    redesigned.process (x.data(), a.data(), 1000);
    reference.process (x.data(), b.data(), 1000);

    // A redesign continues from the same state as setCoefficients with the same values does.
    redesigned.setPeak (4.0f, 500.0f, 1.0f, 44100.0f);
    // This is a copy, so it still holds the designed values for the target check at the end.
    const BiQuadCoefficients designed = redesigned.getCoefficients();
    reference.setCoefficients (designed.b0, designed.b1, designed.b2, designed.a1, designed.a2);
    redesigned.process (x.data() + 1000, a.data() + 1000, 1000);
    reference.process (x.data() + 1000, b.data() + 1000, 1000);
    // Exact equality shows that the redesign neither cleared nor altered the state. The check
    // after it makes sure the two outputs do not agree merely by being silent.
    EXPECT_EQ (a, b);
    EXPECT_NE (a[1001], 0.0f);

    // No copyToTarget call is needed after a design: the design writes the target set along with
    // the active one.
    const BiQuadCoefficients& target = redesigned.getTargetCoefficients();
    EXPECT_EQ (target.b0, designed.b0);
    EXPECT_EQ (target.b1, designed.b1);
    EXPECT_EQ (target.a2, designed.a2);
}

TEST (FiltBiQuad, DirectCoefficientsIdentityAndReset)
{
    FiltBiQuad f;
    // The arguments run b0, b1, b2, a1, a2. The two checks pick values whose places would change
    // if the feedback and feed-forward parts were mixed up.
    f.setCoefficients (0.5f, 0.25f, 0.125f, -0.5f, 0.25f);
    EXPECT_EQ (f.getTargetCoefficients().b2, 0.125f);
    EXPECT_EQ (f.getTargetCoefficients().a1, -0.5f);

    const auto pulse = impulse (64);
    std::vector<float> first (64), again (64);
    f.process (pulse.data(), first.data(), 64);
    // The second pulse response matches the first only if reset clears the state and leaves the
    // coefficients alone.
    f.reset();
    f.process (pulse.data(), again.data(), 64);
    EXPECT_EQ (first, again);

    f.process (pulse.data(), again.data(), 64); // leaves state behind
    // The output must equal the input from the first sample on, so the state left by the pulse
    // must not leak out after the switch to identity.
    f.setIdentity();
    const auto x = noise (64, 2);
    std::vector<float> y (64);
    f.process (x.data(), y.data(), 64);
    EXPECT_EQ (y, x);

    // The target copy follows designs and setCoefficients, and the active set on request.
    f.setCoefficients (2.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    // The two sets differ from here: the active b0 is 1 while the target still holds 2, until
    // copyToTarget overwrites the target.
    f.setIdentity();
    EXPECT_EQ (f.getTargetCoefficients().b0, 2.0f);
    f.copyToTarget();
    EXPECT_EQ (f.getTargetCoefficients().b0, 1.0f);
}

TEST (FiltBiQuad, DoubleFeedbackIsMoreAccurateThanFloatFeedback)
{
    // A resonant 30 Hz low-pass at 96 kHz: poles close to z = 1, where rounding the output before
    // the feedback products matters. Reference: the same coefficients in double throughout.
    FiltBiQuad single, high;
    single.setLowpass (0.0f, 30.0f, 4.0f, 96000.0f);
    high.setLowpass (0.0f, 30.0f, 4.0f, 96000.0f);
    // Both filters have the same design, so one set of coefficients serves as the reference for
    // both.
    const BiQuadCoefficients c = single.getCoefficients();

    const auto x = noise (96000, 11);
    std::vector<float> ySingle (x.size()), yHigh (x.size());
    single.process (x.data(), ySingle.data(), uint32_t (x.size()));
    high.processHighPrecision (x.data(), yHigh.data(), uint32_t (x.size()));

    // The reference keeps two state values. The output uses the old s1, the new s1 needs the old
    // s2, and s2 comes last; updating s2 earlier would feed the current sample in one step too
    // soon.
    double s1 = 0.0, s2 = 0.0, errSingle = 0.0, errHigh = 0.0;
    for (size_t i = 0; i < x.size(); ++i)
    {
        const double y = double (c.b0) * x[i] + s1;
        s1 = double (c.b1) * x[i] - double (c.a1) * y + s2;
        s2 = double (c.b2) * x[i] - double (c.a2) * y;
        // Each error is the largest deviation over the whole second, so a single bad stretch
        // counts in full.
        errSingle = std::max (errSingle, std::fabs (ySingle[i] - y));
        errHigh = std::max (errHigh, std::fabs (yHigh[i] - y));
    }
    EXPECT_LT (errHigh, 1e-6);
    // The bound is relative as well: the float version must be more than four times worse. If both
    // became equally accurate this would fail, although neither result would be wrong.
    EXPECT_LT (errHigh * 4.0, errSingle);
}

TEST (FiltBiQuad, TickIsOneSampleOfProcess)
{
    // Two filters are needed because each run moves the state. One filter used for both would
    // start its second pass from the state left by the first.
    FiltBiQuad block, bySample;
    block.setHighShelf (3.0f, 2000.0f, 2.0f, 44100.0f);
    bySample.setHighShelf (3.0f, 2000.0f, 2.0f, 44100.0f);
    const auto x = noise (500, 6);
    std::vector<float> y (x.size());
    block.process (x.data(), y.data(), uint32_t (x.size()));
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_EQ (bySample.tick (x[i]), y[i]) << i;
}

TEST (FiltBiQuad, StateCarriesAcrossBlocks)
{
    const auto x = noise (4000, 8);
    for (bool highPrecision : { false, true })
    {
        // Makes a block function bound to one filter and one precision. It holds the filter by
        // reference, so it must not outlive the filter.
        auto run = [highPrecision] (FiltBiQuad& f) {
            return [&f, highPrecision] (const float* in, float* out, uint32_t n) {
                if (highPrecision)
                    f.processHighPrecision (in, out, n);
                else
                    f.process (in, out, n);
            };
        };
        // The unsplit run is the reference. The other two get the same signal in uneven blocks,
        // the last of them in place, which also requires that an input sample is read before its
        // output overwrites it.
        FiltBiQuad whole, split, inPlace;
        for (FiltBiQuad* f : { &whole, &split, &inPlace })
            f->setPeak (9.0f, 700.0f, 2.0f, 44100.0f);
        const auto expected = processInBlocks (x, { int (x.size()) }, run (whole));
        EXPECT_EQ (processInBlocks (x, kOddBlockSizes, run (split)), expected);
        EXPECT_EQ (processInBlocks (x, kOddBlockSizes, run (inPlace), true), expected);
    }
}

TEST (FiltBiQuad, SmoothedPeakApproachesItsTargetByOnePercentPerCall)
{
    FiltBiQuad f, direct;
    f.preparePeak (4000.0f, 0.5f, 44100.0f);
    // Preparing designs nothing.
    EXPECT_EQ (f.getCoefficients().b0, 1.0f);
    EXPECT_EQ (f.getCoefficients().a1, 0.0f);

    f.smoothPeakGain (6.0f);
    // One call moves the gain by a hundredth of the remaining distance: 0.01 · 6 = 0.06 dB from
    // zero. The second adds 0.01 · 5.94 and gives 0.1194 dB.
    EXPECT_NEAR (f.getPeakGain(), 0.06f, 1e-7);
    for (int n = 2; n <= 300; ++n)
    {
        f.smoothPeakGain (6.0f);
        // After n calls 0.99^n of the distance is left. At 300 calls that is about 4.9 %, so the
        // gain stands near 5.71 dB and not yet at 6. The bound leaves room for float rounding that
        // builds up over the calls.
        ASSERT_NEAR (f.getPeakGain(), 6.0 * (1.0 - std::pow (0.99, n)), 2e-5) << n;
    }
    // Each call is the peakingEQ at the current gain.
    direct.setPeak (f.getPeakGain(), 4000.0f, 0.5f, 44100.0f);
    EXPECT_EQ (f.getCoefficients().b0, direct.getCoefficients().b0);
    EXPECT_EQ (f.getCoefficients().b2, direct.getCoefficients().b2);
    EXPECT_EQ (f.getCoefficients().a2, direct.getCoefficients().a2);
    EXPECT_EQ (f.getTargetCoefficients().b0, direct.getCoefficients().b0);
}

namespace
{
// Gives the gain as a plain factor, the form in which the first-order shelf takes its arguments.
// The second-order response formula still applies, since b2 and a2 are zero.
double firstOrderMagnitude (const FiltBiQuad& f, double frequency, double rate)
{
    return std::pow (10.0, magnitudeDb (f, frequency, rate) / 20.0);
}
} // namespace

TEST (FiltBiQuad, FirstOrderShelfWithEqualGainsIsFlat)
{
    FiltBiQuad f;
    f.setFirstOrderShelf (1.5, 1.5, 1000.0, 48000.0f);
    const double w = double (3.14159274f) * 1000.0 / (2.0 * 48000.0);
    // This equals (tan w − 1) / (tan w + 1). For 1 kHz at 48 kHz, w is about 0.0327 and u about
    // −0.937, which puts the pole near z = 0.937.
    const float u = float (std::sin (w - double (0.785398185f)) / std::sin (w + double (0.785398185f)));
    const BiQuadCoefficients& c = f.getCoefficients();
    EXPECT_EQ (c.b0, 1.5f);
    // Equal gains make the numerator 1.5 times the denominator, so the pole and the zero cancel
    // and the gain is 1.5 at all frequencies. The product is formed in double and then rounded
    // once to float, as the exact comparison demands.
    EXPECT_EQ (c.b1, float (double (u) * 1.5));
    EXPECT_EQ (c.a1, u);
    EXPECT_EQ (c.b2, 0.0f);
    EXPECT_EQ (c.a2, 0.0f);
    EXPECT_NEAR (firstOrderMagnitude (f, 5000.0, 48000.0), 1.5, 1e-6);
}

TEST (FiltBiQuad, FirstOrderShelfHitsItsEndGains)
{
    struct Row
    {
        double low, high, f, rate;
    };
    // The rows cover rising and falling shelves at four sample rates.
    for (const Row& row : { Row { 1.0, 4.0, 1000.0, 48000.0 }, Row { 2.0, 0.5, 300.0, 44100.0 },
                            Row { 0.1, 1.0, 5000.0, 96000.0 }, Row { 3.0, 1.0, 8000.0, 32000.0 } })
    {
        FiltBiQuad f;
        f.setFirstOrderShelf (row.low, row.high, row.f, float (row.rate));
        // The low gain is met at zero frequency and the high gain at half the rate, both relative
        // to the size of the gain, so 0.1 is held as tightly as 4.
        EXPECT_NEAR (firstOrderMagnitude (f, 0.0, row.rate), row.low, 1e-5 * row.low);
        EXPECT_NEAR (firstOrderMagnitude (f, row.rate / 2.0, row.rate), row.high, 1e-5 * row.high);
        // The substitution is built from π·f/(2·fs): the geometric-mean gain lands at f/2.
        EXPECT_NEAR (firstOrderMagnitude (f, row.f / 2.0, row.rate), std::sqrt (row.low * row.high), 1e-4);
        EXPECT_EQ (f.getCoefficients().b2, 0.0f);
        EXPECT_EQ (f.getTargetCoefficients().a1, f.getCoefficients().a1);
    }
}

TEST (FiltBiQuad, FirstOrderShelfWithGainsARoundingApartStaysFinite)
{
    // Gains this close give |m| just below 1 once sqrt(g·h) is rounded to float.
    FiltBiQuad f;
    // The gains differ by about 1.4e-8, less than the spacing of neighbouring floats at this size,
    // which is about 3e-8.
    f.setFirstOrderShelf (0.26359228748600955, 0.26359230171207365, 1000.0, 44100.0f);
    const BiQuadCoefficients& c = f.getCoefficients();
    ASSERT_TRUE (std::isfinite (c.b0) && std::isfinite (c.b1) && std::isfinite (c.a1));
    // The pole of a first-order section lies at z = −a1, so this keeps it inside the unit circle
    // and the filter stable.
    EXPECT_LT (std::fabs (c.a1), 1.0f);
    // Both gains round to 0.2635923, so the shelf has to be as good as flat, and any frequency
    // between the ends can stand for the rest.
    EXPECT_NEAR (firstOrderMagnitude (f, 3000.0, 44100.0), 0.2635923, 1e-6);
}
