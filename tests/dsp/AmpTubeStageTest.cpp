#include "framework/AmpTubeStage.h"
#include "framework/AudioUpDn.h"

#include "AliasProbe.h"
#include "BlockSplit.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <iostream>

using namespace DSPLib;
using namespace testsupport;

namespace
{
constexpr float ampOffset = 0.12328f;

/** A 12AX7 curve re-centred at the amps' offset, driven into both clamp limits. */
void setUpTwelveAx7 (AudioNonLinearCurve& curve, float drive)
{
    curve.setInputGain (drive);
    curve.setInputOffset (ampOffset);
    curve.setTubeType (0);
}

/** The oversampled stage as the amps build it: sample-and-hold ×2, anti-alias FIR, the curve at
    the raised rate, anti-alias FIR, keep every second sample; rate is the rate before raising. */
class OversampledTubeStage
{
public:
    OversampledTubeStage (uint32_t maxBlock, float drive, float rate) : raised (2 * maxBlock)
    {
        setUpTwelveAx7 (curve, drive);
        toRaised.setFactor (2, rate);
        fromRaised.setFactor (2, rate);
    }

    void process (const float* in, float* out, uint32_t n)
    {
        float* r = raised.data();
        upDn.upsample (in, r, 2, n);
        toRaised.process (r, r, 2 * n);
        curve.processPolynomial (r, r, 2 * n);
        fromRaised.process (r, r, 2 * n);
        upDn.downsample (r, out, 2, n);
    }

private:
    AudioUpDn upDn;
    FiltAliasing toRaised;
    FiltAliasing fromRaised;
    AudioNonLinearCurve curve;
    std::vector<float> raised;
};

constexpr int frameSize = 8192;
constexpr uint32_t blockSize = 128;
constexpr float drive = 3.0f;
constexpr double amplitude = 0.5;

/** Aliasing of the stage's second frame (the first lets the filters settle). */
template <typename Stage>
HarmonicSplit measure (Stage&& process, int cycles, double rate)
{
    const auto x = binCentredSine (cycles, frameSize, 2, amplitude);
    const auto y = processInBlocks (x, { int (blockSize) }, process);
    return splitHarmonics (y, frameSize, frameSize, cycles, rate, 20000.0);
}
} // namespace

TEST (AmpTubeStage, HoldsItsCurveAntiAliasFilterAndBias)
{
    AmpTubeStage stage;
    EXPECT_EQ (stage.getCurve().getInputGain(), 1.0f);
    EXPECT_EQ (stage.getCurve().getClampMaximum(), 1.0f);
    EXPECT_EQ (stage.getBias().getDcBlocker().getR(), 0.995f);
    EXPECT_FALSE (stage.getBias().isSetUp());
}

TEST (AmpTubeStage, OversamplingLowersTheAliasingOfADriven12AX7)
{
    struct Row
    {
        float rate;
        int cycles; // per 8192-sample frame: odd, so that aliases fall between the harmonics
        double minimumMarginDb;
    };
    const Row rows[] = {
        { 48000.0f, 211, 20.0 },  // 1236 Hz
        { 48000.0f, 601, 20.0 },  // 3521 Hz
        { 48000.0f, 1201, 20.0 }, // 7037 Hz
        { 44100.0f, 601, 20.0 },  // 3235 Hz
        { 32000.0f, 601, 20.0 },  // 2348 Hz
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE (testing::Message() << row.rate << " Hz, " << row.cycles << " cycles");
        OversampledTubeStage oversampled (blockSize, drive, row.rate);
        AudioNonLinearCurve plain;
        setUpTwelveAx7 (plain, drive);

        const HarmonicSplit withOversampling = measure (
            [&oversampled] (const float* in, float* out, uint32_t n) { oversampled.process (in, out, n); }, row.cycles, row.rate);
        const HarmonicSplit without = measure (
            [&plain] (const float* in, float* out, uint32_t n) { plain.processPolynomial (in, out, n); }, row.cycles, row.rate);

        const double margin = aliasLevelDb (without) - aliasLevelDb (withOversampling);
        std::cout << "[ aliasing ] " << row.rate << " Hz, tone " << row.cycles * row.rate / frameSize
                  << " Hz: " << aliasLevelDb (without) << " dB without, " << aliasLevelDb (withOversampling)
                  << " dB with oversampling, margin " << margin << " dB\n";
        EXPECT_GT (margin, row.minimumMarginDb);
        // Same curve: the fundamental differs only by the two filters' pass-band gain.
        EXPECT_NEAR (10.0 * std::log10 (withOversampling.fundamental / without.fundamental), 0.0, 1.5);
    }
}
