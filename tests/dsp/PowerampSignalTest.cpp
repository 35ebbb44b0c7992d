// The four designer power amps on real signals: harmonic content against drive, every engine rate,
// block lengths.

#include "AllocationCounter.h"
#include "BlockSplit.h"
#include "FxHarness.h"
#include "SampleRateScope.h"
#include "TestSignals.h"

#include "effects/designer/zuntPoweramp.h"
#include "framework/FxRegistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace DSPLib;

namespace
{
using Settings = std::vector<std::pair<int, float>>;

constexpr int kSettleLength = 16384;
constexpr int kAnalysisLength = 8192;
constexpr int kFundamentalBin = 80; // a whole number of periods in the analysis window

std::unique_ptr<IFxCommon> createPowered (const std::string& id, const Settings& settings)
{
    std::unique_ptr<IFxCommon> fx (FxRegistry::createFx (id));
    for (const auto& [index, value] : settings)
        fx->setParameter (index, value);
    testsupport::powerOnAndSettle (*fx, 1);
    return fx;
}

struct Harmonics
{
    bool finite;
    double fundamental;
    double distortion; // RMS of harmonics 2 … 8 (below 0.45·fs) over the fundamental
};

/** A sine through a new block at the current process-wide rate, measured after the level taper
    and the voicing have settled. */
Harmonics measureHarmonics (const std::string& id, const Settings& settings, double rate)
{
    auto fx = createPowered (id, settings);
    const double f0 = rate * kFundamentalBin / kAnalysisLength;
    const auto out = testsupport::processMono (*fx, testsupport::sine (f0, rate, kSettleLength + kAnalysisLength, 0.3), 128);

    Harmonics h { testsupport::allFinite (out), testsupport::amplitudeAt (out, f0, rate, kSettleLength), 0.0 };
    double sum = 0.0;
    for (int k = 2; k <= 8 && k * f0 < 0.45 * rate; ++k)
    {
        const double a = testsupport::amplitudeAt (out, k * f0, rate, kSettleLength);
        sum += a * a;
    }
    h.distortion = std::sqrt (sum) / std::max (h.fundamental, 1e-30);
    return h;
}

struct DriveCase
{
    const char* id;
    int levelIndex;
    int driveIndex;
    float lowDrive;  // the drive control's value for the least drive ...
    float highDrive; // ... and for the most (the trade controls drive less as they rise)
};

const DriveCase kDriveCases[] {
    { "zunt.poweramp", 2, 5, 0.0f, 1.0f },
    { "zunt.glassypoweramp", 2, 3, 1.0f, 0.0f },
    { "zunt.crunchpoweramp", 2, 3, 1.0f, 0.0f },
    { "zunt.metalpoweramp", 3, 4, 0.0f, 1.0f },
};
} // namespace

TEST (PowerampSignal, HarmonicContentRisesWithLevelAndDriveAtEveryRate)
{
    for (const auto& c : kDriveCases)
    {
        for (float rate : { 32000.0f, 44100.0f, 48000.0f, 96000.0f })
        {
            SCOPED_TRACE (std::string (c.id) + " at " + std::to_string (int (rate)));
            testsupport::SampleRateScope scope (rate);

            const auto quiet = measureHarmonics (c.id, { { c.levelIndex, 0.15f } }, rate);
            const auto loud = measureHarmonics (c.id, { { c.levelIndex, 1.0f } }, rate);
            const auto gentle = measureHarmonics (c.id, { { c.driveIndex, c.lowDrive } }, rate);
            const auto driven = measureHarmonics (c.id, { { c.driveIndex, c.highDrive } }, rate);
            for (const auto* h : { &quiet, &loud, &gentle, &driven })
            {
                EXPECT_TRUE (h->finite);
                EXPECT_GT (h->fundamental, 1e-3);
            }
            EXPECT_GT (loud.distortion, 2.0 * quiet.distortion) << quiet.distortion << " -> " << loud.distortion;
            EXPECT_GT (driven.distortion, 2.0 * gentle.distortion) << gentle.distortion << " -> " << driven.distortion;
        }
    }
}

TEST (PowerampSignal, ABlockMovedTo32kHzSoundsLikeOneCreatedThere)
{
    // The input voicing is computed from its crossovers at any rate: a block that moves to a rate
    // without tuned tables neither keeps the old rate's voicing nor loses its voicing.
    const auto input = testsupport::noise (4096, 11);
    for (const auto& c : kDriveCases)
    {
        SCOPED_TRACE (c.id);
        testsupport::SampleRateScope scope (44100.0f);
        std::unique_ptr<IFxCommon> moved (FxRegistry::createFx (c.id));
        moved->setSampleRate (32000.0f);
        moved->updateSampleRate();
        testsupport::SampleRateScope there (32000.0f);
        std::unique_ptr<IFxCommon> native (FxRegistry::createFx (c.id));
        testsupport::powerOnAndSettle (*moved, 1);
        testsupport::powerOnAndSettle (*native, 1);
        const auto a = testsupport::processMono (*moved, input, 128);
        EXPECT_TRUE (testsupport::allFinite (a));
        EXPECT_GT (testsupport::rms (a), 1e-3);
        EXPECT_EQ (a, testsupport::processMono (*native, input, 128));
    }
}

TEST (PowerampSignal, BlockLengthsAndInPlaceProcessingDoNotChangeTheSoundOrAllocate)
{
    // With both peak targets at 0 dB the per-block gain glide stays put, so nothing depends on
    // where the blocks begin: blocks longer than the oversampling scratch are cut seamlessly.
    const Settings flatPeaks { { zuntPoweramp::kPowerTube, 0.0f }, { zuntPoweramp::kResonanceDepth, 0.0f } };
    auto reference = createPowered ("zunt.poweramp", flatPeaks);
    auto split = createPowered ("zunt.poweramp", flatPeaks);
    auto inPlace = createPowered ("zunt.poweramp", flatPeaks);

    const auto input = testsupport::noise (6000, 4);
    const auto expected = testsupport::processMono (*reference, input, 6000);

    std::vector<float> actual;
    std::vector<float> inPlaceOut;
    long allocations = 0;
    {
        std::vector<float> in (input), out (input.size()), samples (input);
        testsupport::AllocationCounter counter;
        size_t start = 0;
        for (size_t k = 0; start < in.size(); ++k)
        {
            const int n = int (std::min (size_t (testsupport::kOddBlockSizes[k % 4]), in.size() - start));
            float* inPtr = in.data() + start;
            float* outPtr = out.data() + start;
            ProcessBlock block { 1, n, &inPtr, &outPtr, &inPtr };
            split->process (block);
            start += size_t (n);
        }
        float* ptr = samples.data();
        ProcessBlock block { 1, int (samples.size()), &ptr, &ptr, &ptr };
        inPlace->process (block);
        allocations = counter.count();
        actual = out;
        inPlaceOut = samples;
    }
    EXPECT_EQ (allocations, 0);
    ASSERT_EQ (actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        ASSERT_NEAR (actual[i], expected[i], 1e-5) << "sample " << i;
        ASSERT_NEAR (inPlaceOut[i], expected[i], 1e-5) << "sample " << i;
    }
}
