// The auto-panner: the outputs always add up to the input sum, depth 0 halves it into both, a square
// switches the whole sum between the outputs by half periods at the synced rate (which follows the
// tempo only at the next write), and a one-channel block reads and writes channel 0 only.

#include "SampleRateScope.h"
#include "TestSignals.h"

#include "effects/modulation/FxPanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace DSPLib;

namespace
{
using Channels = std::vector<std::vector<float>>;

constexpr float kRate = 48000.0f;

/** Runs in through fx in blocks of blockSize; the pointer arrays hold exactly as many channels as in
    (on the heap, so the address sanitizer sees a reach past them). */
Channels render (IFxCommon& fx, const Channels& in, int blockSize)
{
    Channels source (in), out (in.size(), std::vector<float> (in[0].size()));
    std::vector<float*> inPtr (in.size()), outPtr (in.size());
    for (size_t start = 0; start < in[0].size(); start += size_t (blockSize))
    {
        const int n = int (std::min (size_t (blockSize), in[0].size() - start));
        for (size_t c = 0; c < in.size(); ++c)
        {
            inPtr[c] = source[c].data() + start;
            outPtr[c] = out[c].data() + start;
        }
        ProcessBlock block { int32_t (in.size()), n, inPtr.data(), outPtr.data(), inPtr.data() };
        fx.process (block);
    }
    EXPECT_EQ (source, in) << "inputs are read-only";
    return out;
}

/** Lengths of the runs in which output 0 holds the whole sum or none of it (within the glide's last
    float step), for a constant input, leaving out the part run the measurement starts in. */
std::vector<size_t> switchRuns (const std::vector<float>& out0, float sum)
{
    std::vector<size_t> runs;
    auto full = [&] (size_t n) { return out0[n] > 0.5f * sum; };
    size_t n = 0;
    while (n < out0.size() && full (n) == full (0))
        ++n;
    for (size_t start = n; n < out0.size(); ++n)
    {
        EXPECT_NEAR (out0[n], full (n) ? sum : 0.0f, 1e-6) << n;
        if (full (n) != full (start))
        {
            runs.push_back (n - start);
            start = n;
        }
    }
    return runs;
}
} // namespace

TEST (Panner, OutputsAddUpToTheInputSumForEveryShape)
{
    testsupport::SampleRateScope scope (kRate);
    const auto left = testsupport::noise (48000, 41), right = testsupport::noise (48000, 42);
    for (float shape : { 0.0f, 0.001f, 0.002f, 0.003f, 0.004f, 0.0049f, 1.0f })
    {
        FxPanner fx;
        fx.setParameter (FxPanner::kShape, shape);
        fx.setParameter (FxPanner::kDepth, 1.0f);
        fx.setParameter (FxPanner::kRate, 0.7f);
        fx.powerOn (true);
        const auto y = render (fx, { left, right }, 256);
        double swing = 0.0;
        for (size_t n = 1000; n < left.size(); ++n) // after the switch-on fade
        {
            const float sum = left[n] + right[n];
            ASSERT_NEAR (y[0][n] + y[1][n], sum, 1e-6) << "shape " << shape << ", sample " << n;
            swing = std::max (swing, std::fabs (double (y[0][n]) - double (y[1][n])) / std::max (1e-3, std::fabs (double (sum))));
        }
        EXPECT_GT (swing, 0.9) << "shape " << shape << " pans";
    }
}

TEST (Panner, DepthZeroHalvesTheSumAndOneChannelWritesOnlyChannelZero)
{
    testsupport::SampleRateScope scope (kRate);
    const auto left = testsupport::noise (96000, 43), right = testsupport::noise (96000, 44);
    FxPanner stereo, mono;
    for (FxPanner* fx : { &stereo, &mono })
    {
        fx->setParameter (FxPanner::kDepth, 0.0f);
        fx->powerOn (true);
    }
    const auto y = render (stereo, { left, right }, 300);
    const auto m = render (mono, { left }, 300); // heap pointer arrays of one entry
    for (size_t n = 48000; n < left.size(); ++n)
    {
        ASSERT_FLOAT_EQ (y[0][n], 0.5f * (left[n] + right[n])) << n;
        ASSERT_FLOAT_EQ (y[1][n], y[0][n]) << n;
        ASSERT_FLOAT_EQ (m[0][n], 0.5f * left[n]) << n; // the sum of one channel is that channel
    }
}

TEST (Panner, SyncedSquareSwitchesTheSumByHalfPeriodsAndFollowsTheTempoAtTheNextWrite)
{
    testsupport::SampleRateScope scope (kRate);
    FxPanner fx;
    fx.setParameter (FxPanner::kShape, 0.002f); // square
    fx.setParameter (FxPanner::kDepth, 1.0f);
    fx.setParameter (FxPanner::kRate, 0.55f); // "1/4": one period per second at 60 BPM
    fx.setParameter (FxPanner::kSync, 1.0f);
    fx.powerOn (true);
    const int seconds = 6;
    render (fx, { testsupport::constant (int (kRate) * 20, 0.25f), testsupport::constant (int (kRate) * 20, 0.25f) }, 512);
    const Channels ones { testsupport::constant (int (kRate) * seconds, 0.25f), testsupport::constant (int (kRate) * seconds, 0.25f) };
    auto checkRuns = [&] (size_t expected, const char* when) {
        const auto y = render (fx, ones, 512);
        const auto runs = switchRuns (y[0], 0.5f);
        ASSERT_GE (runs.size(), 4u) << when;
        // The rate glide ends a float step short of the target: a period may take one sample more.
        for (size_t run : runs)
            EXPECT_NEAR (double (run), double (expected), 1.0) << when;
    };
    checkRuns (24000, "60 BPM");
    fx.setTempo (120.0f);
    checkRuns (24000, "after the tempo alone");
    fx.setParameter (FxPanner::kSync, 1.0f);
    render (fx, { testsupport::constant (4096, 0.25f), testsupport::constant (4096, 0.25f) }, 512); // rate glide
    checkRuns (12000, "120 BPM after the next write");
}
