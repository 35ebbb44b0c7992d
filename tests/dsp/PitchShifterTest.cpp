#include "AllocationCounter.h"
#include "TestSignals.h"

#include "framework/FlushDenormals.h"
#include "framework/PitchShifter.h"

#include <gtest/gtest.h>

#include <vector>

using namespace DSPLib;

namespace
{
/** A sine through the shifter in blocks; returns what came back, unreturned samples as they were. */
std::vector<float> shift (PitchShifter& shifter, double frequency, float rate, int length, int block, int* received = nullptr)
{
    auto signal = testsupport::sine (frequency, rate, length, 0.5);
    int total = 0;
    for (int start = 0; start < length; start += block)
        total += shifter.process (signal.data() + start, std::min (block, length - start));
    if (received != nullptr)
        *received = total;
    return signal;
}
} // namespace

TEST (PitchShifter, AnOctaveUpMovesASineToTwiceItsFrequencyAtEveryRate)
{
    for (float rate : { 8000.0f, 44100.0f, 96000.0f, 192000.0f })
    {
        PitchShifter shifter;
        shifter.prepare (rate, 1, 1.0, 128, {});
        const int length = int (rate) * 2;
        int received = 0;
        const auto out = shift (shifter, 300.0, rate, length, 128, &received);
        const size_t from = size_t (length / 2);
        const double octave = testsupport::amplitudeAt (out, 600.0, rate, from);
        const double original = testsupport::amplitudeAt (out, 300.0, rate, from);
        EXPECT_GT (testsupport::toDb (octave / original), 20.0) << rate;
        // After the pipeline filled, nearly everything put in comes back.
        EXPECT_GT (received, length - int (rate * 0.2f)) << rate;
    }
}

TEST (PitchShifter, ProcessingNeverAllocatesAfterPrepare)
{
    PitchShifter shifter;
    shifter.prepare (48000.0f, 1, 1.0, 256, {});
    std::vector<float> block (4096);
    const auto signal = testsupport::noise (48000 * 3, 71, 0.4f);
    testsupport::AllocationCounter allocations;
    size_t start = 0;
    for (int k = 0; start + 4096 < signal.size(); ++k)
    {
        // Up to sixteen times the prepared block: the shifter takes larger ones in pieces.
        const int n = (k * 613) % 4096 + 1;
        std::copy_n (signal.begin() + long (start), n, block.begin());
        shifter.process (block.data(), n);
        if (k % 40 == 39)
            shifter.clear();
        start += size_t (n);
    }
    EXPECT_EQ (allocations.count(), 0);
}

TEST (PitchShifter, UnpreparedItLeavesItsSamplesAlone)
{
    PitchShifter shifter;
    auto samples = testsupport::noise (512, 81);
    const auto before = samples;
    EXPECT_EQ (shifter.process (samples.data(), 512), 0);
    EXPECT_EQ (samples, before);
    EXPECT_FALSE (shifter.isPrepared());
}

TEST (PitchShifter, ItsLibraryLeavesTheProgramKeepingDenormals)
{
    // The library's own start-up switches flushing on; only ScopedFlushDenormals may.
    if (! ScopedFlushDenormals::isSupported)
        GTEST_SKIP() << "no flush-to-zero mode on this processor";
    PitchShifter shifter;
    shifter.prepare (44100.0f, 1, 1.0, 128, {});
    EXPECT_FALSE (ScopedFlushDenormals::isFlushing());
    volatile float tiny = 1e-39f;
    EXPECT_NE (tiny * 1.0f, 0.0f);
}
