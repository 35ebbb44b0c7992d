/*
 * Checks the FxCommon base class through two small mono effects: ProbeFx, whose gain tells
 * processed sound from dry and which records what its body receives, and RecordingFx, which copies
 * its input and logs applied parameter writes. setParameter stores a value at once, but
 * applyParameter sees it at the next processed block. A power change fades the old signal out,
 * stays silent to the end of a block, then ramps the new signal in. Most tests compare these steps
 * sample by sample; one runs control calls and processing on two threads.
 */
#include "FxHarness.h"
#include "TestSignals.h"

#include "framework/FxCommon.h"
#include "framework/SampleRate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <thread>

using namespace DSPLib;
using testsupport::processMono;

namespace
{
/** Mono effect whose body adds 1 to every sample, so processed and dry output differ; it records
    what the body saw and counts resets. */
class ProbeFx : public FxCommon
{
public:
    static constexpr ParameterSpec kParameters[] { knob (0.5f), knob (0.25f) };

    // applyDefaults() has to run in this body: it leads to applyParameter, and during the base
    // constructor that virtual call would not reach the override below. Afterwards applied is 2,
    // one call per table entry.
    ProbeFx() : FxCommon (kParameters) { applyDefaults(); }

    void reset() override { ++resets; }

    std::vector<float> bodyInput;
    int resets = 0;
    int applied = 0;
    float gain = 1.0f;

protected:
    // Counts writes to both indexes, but index 0 alone changes the sound: 0..1 maps to a gain of
    // 0..2, so the default 0.5 gives 1.
    void applyParameter (int32_t index, float value) override
    {
        ++applied;
        if (index == 0)
            gain = value * 2.0f;
    }

    void processChannels (float** in, float** out, int32_t n) override
    {
        // Inside the lambda, in and out are the pointers processWithPower passes, and they hide
        // the outer ones. After a switch-on the input given here is already ramped, so bodyInput
        // differs from the caller's samples.
        processWithPower (in, out, n, 1, [&] (float** in, float** out, int32_t n) {
            for (int32_t i = 0; i < n; ++i)
            {
                bodyInput.push_back (in[0][i]);
                out[0][i] = in[0][i] * gain;
            }
        });
    }
};
} // namespace

TEST (FxCommon, NewEffectIsBypassedUntilPowerOn)
{
    ProbeFx fx;
    const auto input = testsupport::noise (4096, 3);
    EXPECT_EQ (processMono (fx, input, 256), input);
    EXPECT_TRUE (fx.bodyInput.empty());
}

TEST (FxCommon, SwitchOnFadesOutDryThenRampsProcessedSignal)
{
    ProbeFx fx;
    fx.setParameter (0, 0.5f); // gain 1, so the processed signal equals the input
    const auto input = testsupport::constant (1024, 1.0f);
    fx.powerOn (true);

    const auto out = processMono (fx, input, 512);
    // With a fade length of 132 the first output is already down to 130/132 and sample 130 is the
    // first zero; the rest of the 512-sample block stays silent.
    for (int i = 0; i <= 130; ++i)
        ASSERT_FLOAT_EQ (out[size_t (i)], float (130 - i) / 132.0f) << i;
    for (int i = 131; i < 512; ++i)
        ASSERT_EQ (out[size_t (i)], 0.0f) << i;
    EXPECT_EQ (fx.resets, 1);

    // Next block: the body sees the input ramped by i/132, and its output is ramped again.
    ASSERT_GE (fx.bodyInput.size(), 512u);
    for (int i = 0; i < 132; ++i)
    {
        const float ramp = float (i) / 132.0f;
        ASSERT_FLOAT_EQ (fx.bodyInput[size_t (i)], ramp) << i;
        ASSERT_FLOAT_EQ (out[size_t (512 + i)], ramp * ramp) << i;
    }
    for (int i = 132; i < 512; ++i)
        ASSERT_FLOAT_EQ (out[size_t (512 + i)], 1.0f) << i;
}

// The body takes over at the first block boundary at or after 132 samples. Blocks of 32 give 5 *
// 32 = 160; a block of 131 ends one sample short, so a second one is needed and gives 262.
TEST (FxCommon, ProcessedSignalStartsAtTheEndOfTheSwitchBlock)
{
    struct Case { int blockSize; size_t firstProcessed; };
    for (const Case c : { Case { 32, 160 }, Case { 512, 512 }, Case { 1, 132 }, Case { 131, 262 } })
    {
        SCOPED_TRACE (c.blockSize);
        ProbeFx fx;
        fx.powerOn (true);
        const auto out = processMono (fx, testsupport::constant (2048, 1.0f), c.blockSize);
        ASSERT_EQ (out[c.firstProcessed - 1], 0.0f);
        // The output at firstProcessed is zero too, because the ramp starts at 0. The amount of
        // input the body received is what fixes the position: 2048 - 160 = 1888 samples for blocks
        // of 32.
        ASSERT_EQ (fx.bodyInput.size(), 2048 - c.firstProcessed);
        // Whatever the block size, the fade gains are the same.
        for (int i = 0; i <= 130; ++i)
            ASSERT_FLOAT_EQ (out[size_t (i)], float (130 - i) / 132.0f);
    }
}

TEST (FxCommon, SwitchOffFadesProcessedOutThenDryIn)
{
    ProbeFx fx;
    fx.setParameter (0, 1.0f); // gain 2: processed output is twice the input
    fx.powerOn (true);
    const auto ones = testsupport::constant (512, 1.0f);
    processMono (fx, testsupport::constant (1024, 1.0f), 512);
    fx.resets = 0;

    fx.powerOn (false);
    const auto out = processMono (fx, testsupport::constant (1024, 1.0f), 512);
    for (int i = 0; i <= 130; ++i)
        ASSERT_FLOAT_EQ (out[size_t (i)], 2.0f * float (130 - i) / 132.0f) << i;
    for (int i = 131; i < 512; ++i)
        ASSERT_EQ (out[size_t (i)], 0.0f);
    // The dry signal is ramped once, not squared as at switch-on, because no effect body sits
    // between two ramps.
    for (int i = 0; i < 132; ++i)
        ASSERT_FLOAT_EQ (out[size_t (512 + i)], float (i) / 132.0f) << i;
    ASSERT_FLOAT_EQ (out[512 + 200], 1.0f);
    EXPECT_EQ (fx.resets, 1);
    EXPECT_TRUE (fx.isBypassed());
}

// A repeated powerOn (true) is not ignored: it runs the whole fade, reset and ramp again. Sample
// 300 lies in the silent rest of the first block; sample 1000 is 488 samples into the second, past
// the 132-sample ramp.
TEST (FxCommon, PowerOnWhileActiveDipsAndResetsOnce)
{
    ProbeFx fx;
    fx.powerOn (true);
    processMono (fx, testsupport::constant (1024, 1.0f), 512);
    fx.resets = 0;
    fx.powerOn (true);
    const auto out = processMono (fx, testsupport::constant (1024, 1.0f), 512);
    EXPECT_EQ (out[300], 0.0f);
    EXPECT_EQ (fx.resets, 1);
    EXPECT_FALSE (fx.isBypassed());
    EXPECT_FLOAT_EQ (out[1000], 1.0f);
}

TEST (FxCommon, FadeLengthFollowsTheRate)
{
    const float processRate = getProcessSampleRate();
    // The lengths are the whole part of 3 ms at each rate: 44100 * 0.003 = 132.3 gives 132, and
    // 88200 * 0.003 = 264.6 gives 264, where rounding to nearest would give 265.
    const std::pair<float, float> cases[] = { { 22050.0f, 66.0f }, { 32000.0f, 96.0f }, { 44100.0f, 132.0f },
                                              { 48000.0f, 144.0f }, { 88200.0f, 264.0f }, { 96000.0f, 288.0f } };
    for (const auto& [rate, length] : cases)
    {
        ProbeFx fx;
        fx.setSampleRate (rate);
        fx.updateSampleRate();
        EXPECT_EQ (fx.getFadeLength(), length) << rate;
        EXPECT_EQ (fx.getSampleRate(), rate);
        EXPECT_EQ (getProcessSampleRate(), processRate) << "an effect's rate is its own";
    }
}

// The effect is not powered on here, so this also shows that bypassed blocks apply pending writes.
// The count goes from 2 to 3, not 4, because the write to index 5 is dropped.
TEST (FxCommon, ParametersAreStoredAndAppliedAtTheNextBlock)
{
    ProbeFx fx;
    EXPECT_FLOAT_EQ (fx.getParameter (0), 0.5f);
    EXPECT_EQ (fx.applied, 2);
    fx.setParameter (0, 0.75f);
    fx.setParameter (5, 1.0f); // outside 0..N-1: ignored
    EXPECT_FLOAT_EQ (fx.getParameter (0), 0.75f);
    EXPECT_EQ (fx.getParameter (5), 0.0f);
    EXPECT_EQ (fx.applied, 2);
    processMono (fx, testsupport::constant (16, 0.0f), 16);
    EXPECT_EQ (fx.applied, 3);
    EXPECT_FLOAT_EQ (fx.gain, 1.5f);
}

TEST (FxCommon, DefaultTextsAndTempo)
{
    ProbeFx fx;
    fx.setParameter (1, 0.55f);
    EXPECT_EQ (fx.getParameterText (1), L"5.5");
    EXPECT_EQ (fx.getParameterName (7), L"7");
    EXPECT_EQ (fx.getTempo(), 60.0f);
    fx.setTempo (120.0f);
    EXPECT_EQ (fx.getTempo(), 120.0f);
    int32_t mode = 0;
    fx.getChannelMode (&mode);
    EXPECT_EQ (mode, 1);
    char buffer[4] = {};
    EXPECT_FALSE (fx.readData (0, buffer, 4));
    EXPECT_EQ (fx.readDataSize (0), 0);
    EXPECT_FALSE (fx.loadData (0, buffer, 4));
}

TEST (FxCommon, ControlThreadWritesWhileProcessing)
{
    // Run under ThreadSanitizer to check: parameter, power and tempo writes from another thread
    // while the audio thread processes.
    ProbeFx fx;
    std::atomic<bool> done { false };
    std::thread control ([&] {
        for (int i = 0; i < 20000; ++i)
        {
            fx.setParameter (i % 2, float (i % 100) / 100.0f);
            if (i % 97 == 0)
                fx.powerOn ((i / 97) % 2 == 0);
            if (i % 31 == 0)
                fx.setTempo (float (60 + i % 120));
            (void) fx.getParameter (0);
        }
        done = true;
    });
    std::vector<float> in (64, 0.25f), out (64);
    float* inPtr = in.data();
    float* outPtr = out.data();
    DSPLib::ProcessBlock block { 1, 64, &inPtr, &outPtr, &inPtr };
    int blocks = 0;
    // The block count keeps the loop going for 100 blocks even if the control thread finishes
    // before the first one.
    while (! done || blocks < 100)
    {
        fx.process (block);
        fx.bodyInput.clear();
        ++blocks;
    }
    control.join();
    EXPECT_TRUE (testsupport::allFinite (out));

    // Nothing is lost or torn: the next block applies the last value written to each index.
    fx.process (block);
    // The last writes are i = 19998 to index 0 (98 / 100) and i = 19999 to index 1 (99 / 100). The
    // last tempo write is at 19995 = 645 * 31, which gives 60 + 75 = 135.
    EXPECT_FLOAT_EQ (fx.getParameter (0), 0.98f);
    EXPECT_FLOAT_EQ (fx.getParameter (1), 0.99f);
    EXPECT_FLOAT_EQ (fx.gain, 1.96f);
    EXPECT_FLOAT_EQ (fx.getTempo(), float (60 + 19995 % 120));
}

namespace
{
/** Records every applied write, in order; index 1 has a range of its own. */
class RecordingFx : public FxCommon
{
public:
    static constexpr ParameterSpec kParameters[] { knob (0.5f), ranged (-12.0f, 12.0f, 0.0f, numberText (L"%1.1f", [] (float x) { return x; }, L"dB")),
                                                   knob (0.0f).withName (L"Mode") };

    // The defaults pass through applyParameter as well, so the log is not empty after
    // construction; tests that compare it clear it first.
    RecordingFx() : FxCommon (kParameters) { applyDefaults(); }

    std::vector<std::pair<int32_t, float>> applied;

protected:
    void applyParameter (int32_t index, float value) override { applied.emplace_back (index, value); }
    void processChannels (float** in, float** out, int32_t n) override
    {
        processWithPower (in, out, n, 1, [] (float** in, float** out, int32_t n) { std::copy (in[0], in[0] + n, out[0]); });
    }
};
} // namespace

TEST (FxCommon, WritesBetweenTwoBlocksAreAppliedInCallOrder)
{
    RecordingFx fx;
    fx.applied.clear();
    const std::vector<std::pair<int32_t, float>> writes { { 2, 0.001f }, { 0, 0.9f }, { 2, 0.5f }, { 0, 0.1f }, { 1, 3.0f } };
    for (const auto& [index, value] : writes)
        fx.setParameter (index, value);
    EXPECT_TRUE (fx.applied.empty()) << "applied only at the next block";
    processMono (fx, testsupport::constant (8, 0.0f), 8);
    EXPECT_EQ (fx.applied, writes);
}

TEST (FxCommon, WritesBeyondTheQueueKeepTheirLatestValue)
{
    RecordingFx fx;
    fx.applied.clear();
    for (int i = 0; i < 1000; ++i)
        fx.setParameter (i % 2, float (i) / 1000.0f);
    processMono (fx, testsupport::constant (8, 0.0f), 8);
    // This relies on 1000 writes being at least kCapacity. It is an ASSERT because front() on an
    // empty vector below would be undefined.
    ASSERT_GE (fx.applied.size(), ControlQueue::kCapacity);
    // The queued writes in order, then what overflowed, at its last value.
    EXPECT_EQ (fx.applied.front(), std::make_pair (0, 0.0f));
    EXPECT_FLOAT_EQ (fx.getParameter (0), 0.998f);
    EXPECT_FLOAT_EQ (fx.getParameter (1), 0.999f);
    float last[2] = { -1.0f, -1.0f };
    for (const auto& [index, value] : fx.applied)
        last[index] = value;
    EXPECT_FLOAT_EQ (last[0], 0.998f);
    EXPECT_FLOAT_EQ (last[1], 0.999f);
}

TEST (FxCommon, EntryRefusesNaNAndHoldsValuesToTheTableRange)
{
    struct Case
    {
        int32_t index;
        float written;
        float stored;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The rows run in order on one effect. The NaN row expects 1 because the row before it stored
    // 1: a refused write keeps the previous value rather than going back to the default 0.5. The
    // last row leaves the 6.5 that the text check reads.
    const Case cases[] {
        { 0, 0.25f, 0.25f }, { 0, -1.0f, 0.0f }, { 0, 2.0f, 1.0f }, { 0, inf, 1.0f }, { 0, -inf, 0.0f },
        { 0, 1e30f, 1.0f },  { 0, nan, 1.0f },   { 1, 30.0f, 12.0f }, { 1, -1e30f, -12.0f }, { 1, 6.5f, 6.5f },
    };
    RecordingFx fx;
    for (const Case& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.index << " <- " << c.written);
        fx.setParameter (c.index, c.written);
        EXPECT_EQ (fx.getParameter (c.index), c.stored);
    }
    EXPECT_EQ (fx.getParameterText (1), L"6.5dB");
    EXPECT_EQ (fx.getParameterName (2), L"Mode");
    EXPECT_EQ (fx.getParameterName (1), L"1");
    EXPECT_EQ (fx.getNumParameters(), 3);
}

TEST (FxCommon, InputsStayUntouchedThroughTheSwitchAndItsRamp)
{
    RecordingFx fx;
    const auto input = testsupport::noise (2048, 11);
    std::vector<float> in (input), out (input.size());
    fx.powerOn (true);
    for (size_t start = 0; start < in.size(); start += 100)
    {
        const int n = int (std::min<size_t> (100, in.size() - start));
        float* inPtr = in.data() + start;
        float* outPtr = out.data() + start;
        DSPLib::ProcessBlock block { 1, n, &inPtr, &outPtr, &inPtr };
        fx.process (block);
    }
    // Exact equality would fail if the input ramp were written into the caller's buffer instead of
    // a separate one.
    EXPECT_EQ (in, input);
    // The body (a copy) saw the ramped input, so the output carries the ramp twice after the switch.
    const size_t switched = 200; // the switch falls in the second block of 100
    for (size_t i = 0; i < 132; ++i)
    {
        const float ramp = float (i) / 132.0f;
        ASSERT_FLOAT_EQ (out[switched + i], input[switched + i] * ramp * ramp) << i;
    }
    EXPECT_EQ (out[1500], input[1500]);
}
