// The reliability sweep, called directly on the processor: the default amp at 44.1, 48 and 96 kHz
// in blocks of 1 to 4096 samples and in 1,000 random block sizes (0 and 1 among them), every host
// parameter automated every 32 samples. Every way of cutting the stream gives the fixed-block
// render within 1e-5; no output sample is NaN, infinite or subnormal; processBlock neither
// allocates nor locks after its first block.

#include "ProcessorTestSupport.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace processortest;

namespace
{
constexpr int kAutomationStep = 32;
constexpr int kFixedBlock = 64;
constexpr int kSweepLength = 16384;

/** A plucked chord's two strings, one per channel: a guitar-like input. */
Channels guitar (double rate, int length)
{
    return { testsupport::pluckedNote (110.0, rate, length, 0.4), testsupport::pluckedNote (164.81, rate, length, 0.3) };
}

/** 1,000 block sizes, seeded: 0 and 1 first, then mostly short blocks with a few long ones. */
std::vector<int> randomBlockSizes()
{
    std::mt19937 random (20261229);
    std::uniform_int_distribution<int> shortBlock (0, 120);
    std::uniform_int_distribution<int> longBlock (121, 4096);
    std::uniform_int_distribution<int> pick (0, 99);
    std::vector<int> sizes { 0, 1 };
    while (sizes.size() < 1000)
        sizes.push_back (pick (random) == 0 ? longBlock (random) : shortBlock (random));
    return sizes;
}

/** Every host parameter in turn, to values of a fixed sequence, at every automation point. */
struct Automation
{
    QMAudioProcessor& processor;

    void operator() (int position) const
    {
        const int step = position / kAutomationStep;
        auto* parameter = processor.getParameters()[step % 6];
        // On the thread that runs the blocks, as a plug-in wrapper automates: the next block takes it.
        parameter->setValue (0.5f + 0.4f * float (std::sin (0.37 * step)));
    }
};

struct Rendered
{
    Channels output;
    long allocations;
    long locks;
};

Rendered render (double rate, const Channels& input, const std::vector<int>& sizes, bool automated = true)
{
    ProcessorRig rig (2, 2, rate, 512);
    Rendered result;
    if (automated)
        result.output = rig.render (input, sizes, kAutomationStep, Automation { *rig });
    else
        result.output = rig.render (input, sizes, 0, [] (int) {});
    result.allocations = rig.allocationsAfterFirstBlock;
    result.locks = rig.locksAfterFirstBlock;
    return result;
}

void expectClean (const Rendered& rendered)
{
    long bad = 0;
    for (const auto& channel : rendered.output)
        for (float x : channel)
            if (! std::isfinite (x) || std::fpclassify (x) == FP_SUBNORMAL)
                ++bad;
    EXPECT_EQ (bad, 0) << "NaN, infinite or subnormal samples";
    EXPECT_EQ (rendered.allocations, 0) << "allocations in processBlock after the first block";
    if (testsupport::lockCountingAvailable())
    {
        EXPECT_EQ (rendered.locks, 0) << "locks in processBlock after the first block";
    }
}

/** The largest difference over the first length samples. */
double maxDifference (const Channels& a, const Channels& b, size_t length)
{
    double worst = 0.0;
    for (size_t c = 0; c < a.size(); ++c)
        for (size_t i = 0; i < length; ++i)
            worst = std::max (worst, double (std::fabs (a[c][i] - b[c][i])));
    return worst;
}
} // namespace

TEST (ProcessorReliabilitySweep, EveryRateAndBlockCuttingMatchesTheFixedBlockRender)
{
    const auto randomSizes = randomBlockSizes();
    int randomLength = 0;
    for (int size : randomSizes)
        randomLength += size;

    for (const double rate : { 44100.0, 48000.0, 96000.0 })
    {
        SCOPED_TRACE (rate);
        const Channels input = guitar (rate, randomLength);
        const Rendered fixed = render (rate, input, { kFixedBlock });
        expectClean (fixed);
        EXPECT_GT (testsupport::rms (fixed.output[0]), 1e-3) << "the amp is heard";
        EXPECT_GT (maxDifference (render (rate, input, { kFixedBlock }, false).output, fixed.output, size_t (randomLength)), 1e-3)
            << "the automation is heard";

        const Rendered random = render (rate, input, randomSizes);
        expectClean (random);
        EXPECT_LE (maxDifference (random.output, fixed.output, size_t (randomLength)), 1e-5) << "random block sizes";

        const Channels head { Channels::value_type (input[0].begin(), input[0].begin() + kSweepLength),
                              Channels::value_type (input[1].begin(), input[1].begin() + kSweepLength) };
        for (const int block : { 1, 2, 3, 7, 31, 32, 33, 100, 128, 256, 480, 512, 1000, 1024, 2048, 4096 })
        {
            SCOPED_TRACE (block);
            const Rendered cut = render (rate, head, { block });
            expectClean (cut);
            EXPECT_LE (maxDifference (cut.output, fixed.output, size_t (kSweepLength)), 1e-5);
        }
    }
}
