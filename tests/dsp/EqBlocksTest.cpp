/*
 * Checks the two equaliser blocks, "zunt.eq" and "zunt.peaveyeq", as the registry creates them.
 * Band gains are measured with sines against the knob law or the cookbook peak; bypass, block
 * splits, in-place buffers and resumed state are compared sample for sample, without tolerance.
 * The fixture supplies 44.1 kHz and one seeded noise buffer, and the helpers create a block, set
 * its knobs, power it on, then process. A test that needs filter state to survive between renders
 * has to power on once and call processMono itself, because the render helper powers on at every
 * call.
 */
#include "AllocationCounter.h"
#include "BiQuadResponse.h"
#include "FxHarness.h"
#include "SampleRateScope.h"
#include "TestSignals.h"

#include "effects/designer/zuntEQ.h"
#include "effects/designer/zuntPeaveyEQ.h"
#include "framework/FiltBiQuad.h"
#include "framework/FxRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using namespace DSPLib;
using testsupport::SampleRateScope;

namespace
{
std::unique_ptr<IFxCommon> create (const char* id) { return std::unique_ptr<IFxCommon> (FxRegistry::createFx (id)); }

std::vector<float> render (IFxCommon& fx, const std::vector<float>& input, int blockSize = 128)
{
    // Powers on at every call, so two renders of one block are not one continuous signal.
    testsupport::powerOnAndSettle (fx, 1);
    return testsupport::processMono (fx, input, blockSize);
}

/** The gain in dB at one frequency, measured with a sine over the second of two seconds. */
double gainDbAt (IFxCommon& fx, double frequency, double rate)
{
    // The first second lets the filter's transient die away. The measured second holds whole
    // periods of any whole-number frequency, so no window error enters the 0.05 dB tolerances.
    const int length = int (2 * rate);
    const auto out = render (fx, testsupport::sine (frequency, rate, length, 0.1));
    return testsupport::toDb (testsupport::amplitudeAt (out, frequency, rate, size_t (length / 2)) / 0.1);
}

/** A zunt.eq with one band at full wet and unity level. */
std::unique_ptr<IFxCommon> eqWithBand (int band, float gainDb, float frequency, float q, float enable = 1.0f)
{
    // A new block stores mix 0 and level 0, which would hide the band and lower the output by 6
    // dB, so both are set here. The level runs from -6 to +6 dB, which puts unity at 0.5.
    auto fx = create ("zunt.eq");
    fx->setParameter (zuntEQ::kMix, 1.0f);
    fx->setParameter (zuntEQ::kLevel, 0.5f);
    fx->setParameter (zuntEQ::gainIndex (band), gainDb);
    fx->setParameter (zuntEQ::frequencyIndex (band), frequency);
    fx->setParameter (zuntEQ::qIndex (band), q);
    fx->setParameter (zuntEQ::enableIndex (band), enable);
    return fx;
}

class EqBlocks : public ::testing::Test
{
protected:
    // Constructed before the test body runs, so the blocks a test creates come up under this rate.
    SampleRateScope rate { 44100.0f };
    const std::vector<float> noise = testsupport::noise (8192, 23, 0.5f);
};
} // namespace

TEST_F (EqBlocks, PeaveyBandAtFullRaisesItsFrequencyBy15Db)
{
    for (int band = 0; band < zuntPeaveyEQ::kNumBands; ++band)
    {
        // The frequency comes from the block's own table, so this loop alone would not notice a
        // wrong entry; the 2 kHz check after it pins one in plain numbers.
        const double hz = zuntPeaveyEQ::kBandFrequenciesHz[size_t (band)];
        SCOPED_TRACE (hz);
        for (float knob : { 1.0f, 0.0f })
        {
            // A new block for each knob value keeps the other bands at 0.5, which is 0 dB. The
            // knob law gives 30 - 15 = 15 dB at 1 and -15 dB at 0.
            auto fx = create ("zunt.peaveyeq");
            fx->setParameter (band, knob);
            EXPECT_NEAR (gainDbAt (*fx, hz, 44100.0), knob * 30.0 - 15.0, 0.05);
        }
    }
    auto fx = create ("zunt.peaveyeq");
    fx->setParameter (5, 1.0f);
    EXPECT_NEAR (gainDbAt (*fx, 2000.0, 44100.0), 15.0, 0.05); // the sixth band sits at 2 kHz
}

TEST_F (EqBlocks, PeaveyLevelScalesAndCentredKnobsPassUnchanged)
{
    auto neutral = create ("zunt.peaveyeq");
    EXPECT_EQ (render (*neutral, noise), noise); // a new block: every knob at 0.5

    // Writing the centre value explicitly, after the block has already run, must be as exact as
    // never touching the knobs.
    for (int index = 0; index < zuntPeaveyEQ::kNumParameters; ++index)
        neutral->setParameter (index, 0.5f);
    EXPECT_EQ (testsupport::processMono (*neutral, noise, 64), noise);

    for (float knob : { 1.0f, 0.0f, 0.75f })
    {
        SCOPED_TRACE (knob);
        auto fx = create ("zunt.peaveyeq");
        fx->setParameter (zuntPeaveyEQ::kLevel, knob);
        // 0.75 gives 22.5 - 15 = 7.5 dB. The level is a plain gain, so the tolerance is much
        // tighter than for the bands.
        EXPECT_NEAR (gainDbAt (*fx, 1000.0, 44100.0), knob * 30.0 - 15.0, 1e-3);
    }
}

TEST_F (EqBlocks, ParametricBandPlacesGainFrequencyAndQ)
{
    auto fx = eqWithBand (2, 6.0f, 1000.0f, 2.0f);
    EXPECT_NEAR (gainDbAt (*fx, 1000.0, 44100.0), 6.0, 0.05);
    for (double probe : { 500.0, 1500.0, 4000.0 })
    {
        SCOPED_TRACE (probe);
        // Each probe gets a new block, so nothing rings over from the sine before. The centre
        // alone would not reveal a wrong Q; these points on the slopes do.
        auto again = eqWithBand (2, 6.0f, 1000.0f, 2.0f);
        const double expected = testsupport::cookbookMagnitudeDb (testsupport::CookbookDesign::peak, 6.0, 1000.0, 2.0, probe, 44100.0);
        EXPECT_NEAR (gainDbAt (*again, probe, 44100.0), expected, 0.05);
    }
}

TEST_F (EqBlocks, ParametricBandRunsOnlyWhenEnabledExactly)
{
    struct Case
    {
        float enable;
        bool runs;
    };
    for (const Case c : { Case { 1.0f, true }, Case { 0.5f, false }, Case { 2.0f, false }, Case { 0.999f, false }, Case { 0.0f, false } })
    {
        SCOPED_TRACE (c.enable);
        auto fx = eqWithBand (4, 12.0f, 1000.0f, 0.7f, c.enable);
        // Tests both directions at once: a band that is off must return the input bit for bit, and
        // one that runs must change it. Anything but exactly 1 counts as off, even 0.999 or 2.
        EXPECT_EQ (render (*fx, noise) == noise, ! c.runs);
    }
}

TEST_F (EqBlocks, ParametricQBelowTheMinimumIsDesignedAtTheMinimum)
{
    const auto atMinimum = render (*eqWithBand (0, 9.0f, 800.0f, 0.1f), noise);
    // Without this, the comparisons below would also hold for a band that does nothing.
    EXPECT_NE (atMinimum, noise);
    for (float q : { 0.0f, -3.0f, 0.05f })
    {
        SCOPED_TRACE (q);
        EXPECT_EQ (render (*eqWithBand (0, 9.0f, 800.0f, q), noise), atMinimum);
    }

    // NaN is refused at the entry: the band keeps the Q it had.
    auto refused = eqWithBand (0, 9.0f, 800.0f, 0.1f);
    // The Q held before is 0.1, so the result must equal the render at the minimum; a fall back to
    // the default of 0.7 would show.
    refused->setParameter (zuntEQ::qIndex (0), std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (render (*refused, noise), atMinimum);
}

TEST_F (EqBlocks, ParametricMixZeroIsTheDryInputAtTheLevel)
{
    auto fx = eqWithBand (1, 12.0f, 500.0f, 1.0f);
    // The band stays enabled at +12 dB, so any leak of the wet path at mix 0 would break the plain
    // factor of about 1.995.
    fx->setParameter (zuntEQ::kMix, 0.0f);
    fx->setParameter (zuntEQ::kLevel, 1.0f); // +6 dB
    const auto out = render (*fx, noise);
    const double gain = std::pow (10.0, 6.0 / 20.0);
    for (size_t i = 0; i < noise.size(); ++i)
        ASSERT_NEAR (out[i], noise[i] * gain, 1e-6) << i;

    // Half wet: the mean of the dry input and the filtered signal.
    auto wet = eqWithBand (1, 12.0f, 500.0f, 1.0f);
    auto half = eqWithBand (1, 12.0f, 500.0f, 1.0f);
    // Comparing sample by sample also shows that the dry and wet paths are aligned in time.
    half->setParameter (zuntEQ::kMix, 0.5f);
    const auto wetOut = render (*wet, noise);
    const auto halfOut = render (*half, noise);
    for (size_t i = 0; i < noise.size(); ++i)
        ASSERT_NEAR (halfOut[i], 0.5 * (noise[i] + wetOut[i]), 1e-6) << i;
}

TEST_F (EqBlocks, ParametricBandResumesFromItsStateWhenEnabledAgain)
{
    auto fx = eqWithBand (3, 10.0f, 300.0f, 1.5f);
    // Powered on once only; the three renders below must share one run of filter state.
    testsupport::powerOnAndSettle (*fx, 1);
    const auto a = testsupport::noise (1000, 1), b = testsupport::noise (1000, 2), c = testsupport::noise (1000, 3);

    const auto outA = testsupport::processMono (*fx, a, 100);
    fx->setParameter (zuntEQ::enableIndex (3), 0.0f);
    // While disabled the band passes b exactly, and b must not reach the filter's memory either.
    EXPECT_EQ (testsupport::processMono (*fx, b, 100), b);
    fx->setParameter (zuntEQ::enableIndex (3), 1.0f);
    const auto outC = testsupport::processMono (*fx, c, 100);

    // One filter that saw a and then c, and nothing between.
    FiltBiQuad reference;
    // Same gain, frequency, Q and rate as the band under test, so the outputs can be compared
    // exactly. The second process call continues from the state the first one left.
    reference.setPeak (10.0f, 300.0f, 1.5f, 44100.0f);
    std::vector<float> expectedA (a.size()), expectedC (c.size());
    reference.process (a.data(), expectedA.data(), uint32_t (a.size()));
    reference.process (c.data(), expectedC.data(), uint32_t (c.size()));
    EXPECT_EQ (outA, expectedA);
    EXPECT_EQ (outC, expectedC);
}

TEST_F (EqBlocks, ParametricFrequencyOutsideTheBandStaysStable)
{
    // A frequency at or past Nyquist (20 kHz at 32 kHz) or at or below 0 Hz would make a peak unstable.
    SampleRateScope lowRate (32000.0f);
    const auto input = testsupport::noise (32000, 8, 0.5f);
    for (float hz : { 20000.0f, 16000.0f, 0.0f, -200.0f, std::numeric_limits<float>::quiet_NaN() })
    {
        SCOPED_TRACE (hz);
        auto fx = eqWithBand (0, 12.0f, hz, 0.7f);
        const auto out = render (*fx, input);
        EXPECT_TRUE (testsupport::allFinite (out));
        // 12 dB is a factor of about 4, so noise made at 0.5 stays well under 8, while a growing
        // filter would pass it within the second.
        EXPECT_LT (testsupport::peak (out), 8.0);
        // NaN is left out because it equals nothing, itself included, so the comparison could not
        // hold.
        if (! std::isnan (hz))
        {
            // Held to the row's 10 Hz .. 96 kHz; what the rate does not admit is left to the design.
            EXPECT_EQ (fx->getParameter (zuntEQ::frequencyIndex (0)), std::max (hz, 10.0f));
        }
    }
}

TEST_F (EqBlocks, ParametricOutputIgnoresBlockSizeAndInPlaceProcessing)
{
    // Returns a new, settled block each time, so every run starts from the same state. Two bands
    // and a partial mix make the order of work matter: in place, the dry sample is lost once the
    // output overwrites it.
    const auto makeFx = [] {
        auto fx = eqWithBand (0, 6.0f, 200.0f, 0.7f);
        fx->setParameter (zuntEQ::gainIndex (5), -9.0f);
        fx->setParameter (zuntEQ::frequencyIndex (5), 3000.0f);
        fx->setParameter (zuntEQ::qIndex (5), 3.0f);
        fx->setParameter (zuntEQ::enableIndex (5), 1.0f);
        fx->setParameter (zuntEQ::kMix, 0.7f);
        testsupport::powerOnAndSettle (*fx, 1);
        return fx;
    };
    const auto whole = testsupport::processChannels (*makeFx(), { noise }, int (noise.size()));
    // 7 and 813 do not divide 8192 (10 × 813 leaves 62), so the last block is a short one.
    for (int blockSize : { 1, 7, 256, 813 })
    {
        SCOPED_TRACE (blockSize);
        EXPECT_EQ (testsupport::processChannels (*makeFx(), { noise }, blockSize), whole);
        EXPECT_EQ (testsupport::processChannels (*makeFx(), { noise }, blockSize, true), whole);
    }
}

TEST_F (EqBlocks, NewParametricBlockSoundsAsItsStoredValuesSay)
{
    // Stored mix 0 and level 0 mean the dry input at −6 dB, before and after a rate change.
    auto fresh = create ("zunt.eq");
    EXPECT_EQ (fresh->getParameter (zuntEQ::kMix), 0.0f);
    EXPECT_EQ (fresh->getParameter (zuntEQ::kLevel), 0.0f);
    EXPECT_EQ (fresh->getParameter (zuntEQ::frequencyIndex (7)), 100.0f);
    EXPECT_EQ (fresh->getParameter (zuntEQ::qIndex (7)), 0.7f);
    const auto out = render (*fresh, noise);
    const double gain = std::pow (10.0, -6.0 / 20.0);
    for (size_t i = 0; i < noise.size(); ++i)
        ASSERT_NEAR (out[i], noise[i] * gain, 1e-6) << i;

    // Setting the same rate again recomputes what depends on it; the result must match the
    // untouched block exactly, so the stored values and the running gains agree from the start.
    auto reapplied = create ("zunt.eq");
    reapplied->setSampleRate (44100.0f);
    reapplied->updateSampleRate();
    EXPECT_EQ (render (*reapplied, noise), out);
}

TEST_F (EqBlocks, BandsFollowARateChange)
{
    auto fx = eqWithBand (6, 8.0f, 2500.0f, 1.0f);
    auto peavey = create ("zunt.peaveyeq");
    peavey->setParameter (7, 1.0f);
    // This rate hides the fixture's member of the same name. The same two blocks go through all
    // three rates, so each step starts from designs made for the previous one.
    for (float rate : { 32000.0f, 48000.0f, 96000.0f })
    {
        SCOPED_TRACE (rate);
        for (IFxCommon* block : { fx.get(), peavey.get() })
        {
            block->setSampleRate (rate);
            block->updateSampleRate();
        }
        EXPECT_NEAR (gainDbAt (*fx, 2500.0, rate), 8.0, 0.05);
        EXPECT_NEAR (gainDbAt (*peavey, 6400.0, rate), 15.0, 0.05);
    }
}

TEST_F (EqBlocks, TextsShowUnitsAndAPercentSign)
{
    auto eq = create ("zunt.eq");
    auto peavey = create ("zunt.peaveyeq");
    struct Case
    {
        IFxCommon* fx;
        int index;
        float value;
        const wchar_t* text;
    };
    // The cases share two blocks, and each writes its own knob before reading the text. Level 0.25
    // reads 0.25 × 12 - 6 = -3 dB.
    const Case cases[] = {
        { eq.get(), zuntEQ::kMix, 0.5f, L"50.0%" },       { eq.get(), zuntEQ::kMix, 1.0f, L"100.0%" },
        { eq.get(), zuntEQ::kLevel, 1.0f, L"6.0dB" },     { eq.get(), zuntEQ::kLevel, 0.25f, L"-3.0dB" },
        { peavey.get(), 5, 1.0f, L"15.0dB" },
        { peavey.get(), zuntPeaveyEQ::kLevel, 0.0f, L"-15.0dB" },
    };
    for (const auto& c : cases)
    {
        c.fx->setParameter (c.index, c.value);
        EXPECT_EQ (c.fx->getParameterText (c.index), c.text) << c.index;
    }
}

TEST_F (EqBlocks, ProcessingAllocatesNothing)
{
    auto eq = eqWithBand (0, 6.0f, 200.0f, 0.7f);
    auto peavey = create ("zunt.peaveyeq");
    peavey->setParameter (2, 0.8f);
    // Creation and power-on may allocate, so they come before the counter is constructed.
    testsupport::powerOnAndSettle (*eq, 1);
    testsupport::powerOnAndSettle (*peavey, 1);
    std::vector<float> buffer (1024, 0.25f);
    testsupport::AllocationCounter allocations;
    for (IFxCommon* fx : { eq.get(), peavey.get() })
        for (int n : { 1, 7, 300, 1024, 64 })
        {
            // Input and output are the same buffer, so later blocks filter earlier results; only
            // the allocation count matters here. No length may exceed the buffer's 1024 samples.
            float* in = buffer.data();
            float* out = buffer.data();
            ProcessBlock block { 1, n, &in, &out, &in };
            fx->process (block);
        }
    EXPECT_EQ (allocations.count(), 0);
}
