/*
 * Drives PitchShifter directly, handing it buffers that it overwrites in place and reading back
 * how many frames it delivered. Because process may return fewer frames than it was given, one
 * helper keeps the whole buffer, untouched positions included, while the other joins only the
 * delivered frames into a stream without gaps. Pitch and level are measured late in the signal,
 * once the latency has passed. Where allocations are counted, the counter is created after prepare
 * and after the buffers, so that set-up is not counted.
 */
#include "AllocationCounter.h"
#include "TestSignals.h"
#include "ToneFrequency.h"

#include "framework/FlushDenormals.h"
#include "framework/PitchShifter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using namespace DSPLib;

namespace
{
/** A sine through the shifter in blocks; returns what came back, unreturned samples as they were. */
std::vector<float> shift (PitchShifter& shifter, double frequency, float rate, int length, int block, int* received = nullptr)
{
    auto signal = testsupport::sine (frequency, rate, length, 0.5);
    int total = 0;
    // The last block is cut to what remains, so process never runs past the buffer: 88200 samples
    // in blocks of 128 end with one of 8.
    for (int start = 0; start < length; start += block)
        total += shifter.process (signal.data() + start, std::min (block, length - start));
    if (received != nullptr)
        *received = total;
    return signal;
}

/** A sine through the shifter in blocks of one length, keeping only what each block delivered:
    the stream the shifter hands out, without the positions it left alone. */
std::vector<float> deliveredStream (PitchShifter& shifter, double frequency, float rate, int length, int block)
{
    const auto signal = testsupport::sine (frequency, rate, length, 0.5);
    std::vector<float> stream;
    std::vector<float> piece (size_t (block), 0.0f);
    // A trailing partial block is dropped, so every call has the same length: 96000 samples in
    // blocks of 512 use 95744.
    for (int start = 0; start + block <= length; start += block)
    {
        std::copy_n (signal.begin() + start, block, piece.begin());
        const int got = shifter.process (piece.data(), block);
        // Whatever lies past the delivered frames is still the unshifted input and would put the
        // old pitch into the stream.
        stream.insert (stream.end(), piece.begin(), piece.begin() + got);
    }
    return stream;
}
} // namespace

TEST (PitchShifter, SetOctavesMovesASineByTheIntervalAndKeepsItsLevel)
{
    struct Case
    {
        double octaves;
        int block;
    };
    // Down and up, small and large intervals, blocks below, at and above the prepared size.
    const Case cases[] { { -2.0, 128 }, { -1.0, 64 }, { -5.0 / 12.0, 128 }, { 7.0 / 12.0, 16 }, { 1.0, 512 }, { 2.0, 128 } };
    const float rate = 48000.0f;
    for (const auto& c : cases)
    {
        PitchShifter shifter;
        shifter.prepare (rate, 1, 0.0, 128, {});
        shifter.setOctaves (c.octaves);
        const auto stream = deliveredStream (shifter, 330.0, rate, int (rate) * 2, c.block);
        // For example, −5/12 of an octave is five semitones down: 330 Hz becomes about 247.2 Hz.
        const double expected = 330.0 * std::exp2 (c.octaves);
        const size_t from = stream.size() / 3;
        EXPECT_NEAR (testsupport::zeroCrossingFrequency (stream, rate, from), expected, expected * 0.005) << c.octaves;
        const std::vector<float> steady (stream.begin() + long (from), stream.end());
        // A sine of amplitude 0.5 has an RMS of about 0.354, so 1.5 dB either way accepts roughly
        // 0.297 to 0.420.
        EXPECT_NEAR (testsupport::toDb (testsupport::rms (steady) / (0.5 / std::sqrt (2.0))), 0.0, 1.5) << c.octaves;
    }
}

TEST (PitchShifter, WhatABlockDeliversFillsItsStartAndTheRestIsLeftAlone)
{
    PitchShifter shifter;
    shifter.prepare (44100.0f, 1, 1.0, 64, {});
    // Blocks of 200 go through in pieces of 64; the delivered frames must still sit together.
    const int block = 200;
    auto signal = testsupport::noise (block * 300, 5, 0.4f);
    const auto original = signal;
    int shortBlocks = 0;
    for (int start = 0; start < int (signal.size()); start += block)
    {
        const int got = shifter.process (signal.data() + start, block);
        ASSERT_GE (got, 0);
        ASSERT_LE (got, block);
        shortBlocks += got < block ? 1 : 0;
        // The noise is compared exactly with the copy taken beforehand, so even zeros written past
        // the delivered frames would fail.
        for (int i = got; i < block; ++i)
            ASSERT_EQ (signal[size_t (start + i)], original[size_t (start + i)]) << start + i;
    }
    EXPECT_GT (shortBlocks, 0); // the latency: the first blocks come back short
}

TEST (PitchShifter, PitchChangesOnTheAudioThreadNeitherAllocateNorLeaveTheRange)
{
    PitchShifter shifter;
    shifter.prepare (96000.0f, 2, 0.0, 256, {}, { -1.0, 1.0 });
    std::vector<float> block (2 * 256);
    const auto signal = testsupport::noise (96000 * 4, 17, 0.4f);
    std::mt19937 random (23);
    // Draws reach beyond the prepared range of −1 to 1, so the limiting in setOctaves is also run
    // while allocations are counted.
    std::uniform_real_distribution<double> pitch (-1.5, 1.5);
    testsupport::AllocationCounter allocations;
    for (size_t start = 0; start + block.size() <= signal.size(); start += block.size())
    {
        shifter.setOctaves (pitch (random));
        std::copy_n (signal.begin() + long (start), block.size(), block.begin());
        // The count is in frames, not samples: 256 frames of two channels fill the 512 floats.
        shifter.process (block.data(), 256);
    }
    EXPECT_EQ (allocations.count(), 0);
    shifter.setOctaves (3.0);
    EXPECT_EQ (shifter.getOctaves(), 1.0);
    // A NaN must not replace the interval held, which is still the 1.0 that the request for 3.0
    // was limited to.
    shifter.setOctaves (std::nan (""));
    EXPECT_EQ (shifter.getOctaves(), 1.0);
}

TEST (PitchShifter, AnOctaveUpMovesASineToTwiceItsFrequencyAtEveryRate)
{
    for (float rate : { 8000.0f, 44100.0f, 96000.0f, 192000.0f })
    {
        PitchShifter shifter;
        // No setOctaves call follows: the octave up comes from the 1.0 given here.
        shifter.prepare (rate, 1, 1.0, 128, {});
        const int length = int (rate) * 2;
        int received = 0;
        const auto out = shift (shifter, 300.0, rate, length, 128, &received);
        const size_t from = size_t (length / 2);
        const double octave = testsupport::amplitudeAt (out, 600.0, rate, from);
        const double original = testsupport::amplitudeAt (out, 300.0, rate, from);
        // 20 dB means the 600 Hz tone has more than ten times the amplitude of what is left at 300
        // Hz.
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
    // Block lengths run from 1 to 4096 (1, 614, 1227 and so on), and the condition leaves room for
    // the longest.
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
    // Volatile keeps the multiplication at run time. The value is below the smallest normal float,
    // about 1.18e-38, so with flushing on the product would be zero.
    volatile float tiny = 1e-39f;
    EXPECT_NE (tiny * 1.0f, 0.0f);
}
