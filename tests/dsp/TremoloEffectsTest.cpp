// The tremolos: the gain swing and the count of gain peaks per second measured on a constant input
// against the rate laws worked by hand, the synced rates and note texts at a tempo, the exact trace
// lines (printed by the calling thread, never while processing), the stereo gain shared by both
// channels, and block-split invariance without allocation for every id.

#include "AllocationCounter.h"
#include "SampleRateScope.h"
#include "TestSignals.h"

#include "effects/modulation/FxDemeterTremulatorTremolo.h"
#include "effects/modulation/FxTremolo.h"
#include "effects/modulation/FxTremoloStereo.h"
#include "effects/modulation/FxTremoloTremulator.h"
#include "framework/FxRegistry.h"
#include "framework/TraceSink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace DSPLib;

namespace
{
using Channels = std::vector<std::vector<float>>;

constexpr float kRate = 48000.0f;

/** Runs source through fx into out in blocks cycling through sizes, through the caller's pointer
    arrays (one entry per channel); allocates nothing itself. */
void renderInto (IFxCommon& fx, Channels& source, Channels& out, std::vector<float*>& inPtr,
                 std::vector<float*>& outPtr, const std::vector<int>& sizes)
{
    size_t next = 0;
    for (size_t start = 0; start < source[0].size();)
    {
        const int n = int (std::min (size_t (sizes[next++ % sizes.size()]), source[0].size() - start));
        for (size_t c = 0; c < source.size(); ++c)
        {
            inPtr[c] = source[c].data() + start;
            outPtr[c] = out[c].data() + start;
        }
        ProcessBlock block { int32_t (source.size()), n, inPtr.data(), outPtr.data(), inPtr.data() };
        fx.process (block);
        start += size_t (n);
    }
}

/** The same, returning the output. The pointer arrays hold exactly as many channels as in (on the
    heap, so the address sanitizer sees a reach past them). */
Channels render (IFxCommon& fx, const Channels& in, const std::vector<int>& sizes)
{
    Channels source (in), out (in.size(), std::vector<float> (in[0].size()));
    std::vector<float*> inPtr (in.size()), outPtr (in.size());
    renderInto (fx, source, out, inPtr, outPtr, sizes);
    EXPECT_EQ (source, in) << "inputs are read-only";
    return out;
}

/** The gain curve of fx on a constant 1 after settle seconds, over seconds. */
std::vector<float> gainCurve (IFxCommon& fx, double settle, double seconds)
{
    const int skip = int (settle * kRate), length = int (seconds * kRate);
    const auto all = render (fx, { testsupport::constant (skip + length, 1.0f) }, { 512 })[0];
    return std::vector<float> (all.begin() + skip, all.end());
}

/** Gain peaks: rises through 90 % of the swing, re-armed only below 50 %, so that the flat top of
    a slow peak counts once. */
int countPeaks (const std::vector<float>& g)
{
    const auto [lo, hi] = std::minmax_element (g.begin(), g.end());
    const float high = *lo + 0.9f * (*hi - *lo), low = *lo + 0.5f * (*hi - *lo);
    int peaks = 0;
    bool armed = g[0] < high;
    for (float v : g)
        if (armed && v >= high)
        {
            ++peaks;
            armed = false;
        }
        else if (v < low)
            armed = true;
    return peaks;
}

std::vector<std::string> drainTraces()
{
    std::vector<std::string> lines;
    TraceSink::instance().drain ([&] (const std::string& line) { lines.push_back (line); });
    return lines;
}
} // namespace

TEST (TremoloGain, SwingAndPeaksPerSecondFollowTheLaws)
{
    testsupport::SampleRateScope scope (kRate);
    struct Case
    {
        const char* id;
        std::vector<std::pair<int32_t, float>> writes;
        float tempo;
        float lowest, highest;
        double peaksPerSecond; // two gain peaks per LFO period
    };
    const float t04 = 0.21499902f; // the knob taper at 0.4
    const Case cases[] = {
        { "Tremolo", {}, 60.0f, 0.4f, 0.76f, 5.5 },
        { "Tremolator", { { 0, 1.0f } }, 60.0f, 0.4f, 1.6f, 2.0 * (t04 * 5.5 + 0.5) },
        { "Tremolator", { { 1, 1.0f } }, 60.0f, 0.4f, 1.12f, 2.0 * 5.9934607 },
        { "Tremolator", { { 2, 1.0f } }, 60.0f, 0.4f, 1.12f, 2.0 },          // "1/4" at 60 BPM: 1 Hz
        { "Tremolator", { { 2, 1.0f }, { 1, 0.0f } }, 60.0f, 0.4f, 1.12f, 0.5 }, // "1/1": 0.25 Hz
        { "Tremolator", { { 2, 1.0f } }, 120.0f, 0.4f, 1.12f, 4.0 },         // the tempo doubles it
        { "Tremolator", { { 2, 1.0f } }, 0.0f, 0.4f, 1.12f, 2.0 },           // no tempo: as 60 BPM
        { "LIVE.Tremulator", { { 1, 1.0f } }, 60.0f, 0.4f, 1.12f, 10.0 },
        { "LIVE.Tremulator", { { 2, 1.0f } }, 120.0f, 0.4f, 1.12f, 4.0 },
        { "LIVE.TremoloStereo", {}, 60.0f, 0.0f, 0.6f * 1.4125377f, 2.0 * 2.06 },
        { "LIVE.TremoloStereo", { { 1, 1.0f } }, 60.0f, 0.0f, 0.6f * 1.4125377f, 2.0 * 2.06 },
    };
    const double seconds = 16.0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE (std::string (c.id) + " at " + std::to_string (c.peaksPerSecond) + " peaks/s");
        std::unique_ptr<IFxCommon> fx (FxRegistry::createFx (c.id));
        ASSERT_NE (fx, nullptr);
        fx->setTempo (c.tempo);
        for (const auto& [index, value] : c.writes)
            fx->setParameter (index, value);
        fx->powerOn (true);
        const auto g = gainCurve (*fx, 1.0, seconds);
        const auto [lo, hi] = std::minmax_element (g.begin(), g.end());
        EXPECT_NEAR (*lo, c.lowest, 2e-4);
        EXPECT_NEAR (*hi, c.highest, 2e-4);
        EXPECT_NEAR (countPeaks (g), c.peaksPerSecond * seconds, 1.0);
    }
}

TEST (TremoloStereo, DepthZeroIsSilentAndTheTriangleSpendsLessTimeNearItsPeaks)
{
    testsupport::SampleRateScope scope (kRate);
    FxTremoloStereo silent;
    silent.setParameter (FxTremoloStereo::kDepth, 0.0f);
    silent.powerOn (true);
    const auto quiet = render (silent, { testsupport::noise (96000, 3), testsupport::noise (96000, 4) }, { 256 });
    EXPECT_EQ (testsupport::peak (std::vector<float> (quiet[0].begin() + 48000, quiet[0].end())), 0.0);
    EXPECT_EQ (testsupport::peak (std::vector<float> (quiet[1].begin() + 48000, quiet[1].end())), 0.0);
    EXPECT_FLOAT_EQ (FxTremoloStereo::levelGain (0.6f), 1.4125377f);

    // The share of time above half the peak gain: cos² > 1/2 half the time, tri² > 1/2 for 1 - 1/√2.
    for (const auto& [shape, share] : { std::pair { 0.0f, 0.5 }, std::pair { 1.0f, 1.0 - std::sqrt (0.5) } })
    {
        FxTremoloStereo fx;
        fx.setParameter (FxTremoloStereo::kShape, shape);
        fx.powerOn (true);
        const auto g = gainCurve (fx, 1.0, 8.0);
        const float half = 0.5f * *std::max_element (g.begin(), g.end());
        const auto above = std::count_if (g.begin(), g.end(), [&] (float v) { return v > half; });
        EXPECT_NEAR (double (above) / double (g.size()), share, 0.01) << "shape " << shape;
    }
}

TEST (TremoloStereo, BothChannelsShareOneGainAndAOneChannelBlockWritesOnlyChannelZero)
{
    testsupport::SampleRateScope scope (kRate);
    const auto left = testsupport::noise (20000, 11), right = testsupport::noise (20000, 12);
    FxTremoloStereo stereo, mono;
    stereo.powerOn (true);
    mono.powerOn (true);
    const auto both = render (stereo, { left, right }, { 333 });
    const auto one = render (mono, { left }, { 333 }); // heap pointer array of one channel
    for (size_t n = 1000; n < left.size(); ++n)
    {
        ASSERT_EQ (both[0][n], one[0][n]) << n;
        // One gain g for both channels: out / in agrees where the inputs are not tiny.
        if (std::fabs (left[n]) > 0.05f && std::fabs (right[n]) > 0.05f)
        {
            ASSERT_NEAR (both[0][n] / left[n], both[1][n] / right[n], 1e-5) << n;
        }
    }
}

TEST (TremulatorTexts, SyncedNotesAndFreeValues)
{
    FxTremoloTremulator fx;
    EXPECT_EQ (fx.getParameterText (TremulatorTremolo::kSync), L"OFF");
    EXPECT_EQ (fx.getParameterText (TremulatorTremolo::kRate), L"4.0");
    fx.setParameter (TremulatorTremolo::kSync, 1.0f);
    EXPECT_EQ (fx.getParameterText (TremulatorTremolo::kSync), L"ON");
    const std::pair<float, const wchar_t*> notes[] = { { 0.4f, L"1/4" }, { 1.0f, L"1/32" }, { 0.0f, L"1/1" } };
    for (const auto& [value, name] : notes)
    {
        fx.setParameter (TremulatorTremolo::kRate, value);
        EXPECT_EQ (fx.getParameterText (TremulatorTremolo::kRate), name) << value;
    }
    EXPECT_FLOAT_EQ (FxTremoloTremulator::freeRate (1.0f), 5.9934607f);
    EXPECT_FLOAT_EQ (FxTremoloTremulator::freeRate (0.4f), 1.6824946f);
    EXPECT_FLOAT_EQ (FxDemeterTremulatorTremolo::freeRate (0.4f), 2.06f);
}

TEST (TremulatorTraces, ExactLinesOnTheCallingThreadAndNoneWhileProcessing)
{
    TraceSink::instance().setPrinterPaused (true);
    drainTraces();
    const std::string setter = "FxTremoloTremulator::setParameter, idx:";
    {
        FxTremoloTremulator fx;
        testsupport::AllocationCounter allocations;
        fx.setParameter (TremulatorTremolo::kSync, 1.0f);
        fx.setTempo (120.0f);
        fx.setParameter (TremulatorTremolo::kRate, 1.0f);
        fx.setParameter (5, 0.5f); // no such index: traced all the same
        EXPECT_EQ (allocations.count(), 0);
        const std::vector<std::string> expected {
            setter + "1, value:0.400000\n", // the construction, through the setter
            setter + "0, value:0.600000\n",
            setter + "2, value:1.000000\n", // the switch re-applies the rate knob
            setter + "1, value:0.400000\n",
            "targetRate BPM:1.000000\n",
            setter + "1, value:0.400000\n", // the tempo re-applies it
            "targetRate BPM:2.000000\n",
            setter + "1, value:1.000000\n",
            "targetRate BPM:16.000000\n",
            setter + "5, value:0.500000\n",
        };
        EXPECT_EQ (drainTraces(), expected);
        fx.powerOn (true);
        render (fx, { testsupport::noise (4096, 2) }, { 100 });
        EXPECT_TRUE (drainTraces().empty()) << "the audio thread prints nothing";
    }
    {
        FxDemeterTremulatorTremolo fx;
        fx.setParameter (TremulatorTremolo::kSync, 1.0f);
        fx.setTempo (90.0f);
        const std::vector<std::string> expected {
            setter + "1, value:0.400000\n", setter + "0, value:0.600000\n", setter + "2, value:0.000000\n",
            setter + "1, value:0.400000\n", setter + "2, value:1.000000\n", setter + "1, value:0.400000\n",
            setter + "1, value:0.400000\n", // no rate line of its own
        };
        EXPECT_EQ (drainTraces(), expected);
    }
    TraceSink::instance().setPrinterPaused (false);
}

TEST (TremoloBlocks, AnySplitGivesTheSameOutputWithoutAllocating)
{
    testsupport::SampleRateScope scope (kRate);
    const Channels x { testsupport::noise (30000, 21), testsupport::noise (30000, 22) };
    for (const char* id : { "Tremolo", "Tremolator", "LIVE.Tremulator", "LIVE.TremoloStereo" })
        for (size_t channels : { size_t (1), size_t (2) })
        {
            SCOPED_TRACE (std::string (id) + (channels == 1 ? " mono" : " stereo"));
            const Channels in (x.begin(), x.begin() + long (channels));
            std::unique_ptr<IFxCommon> whole (FxRegistry::createFx (id)), split (FxRegistry::createFx (id));
            for (IFxCommon* fx : { whole.get(), split.get() })
            {
                fx->setParameter (1, 0.9f); // moves while the glides run
                fx->powerOn (true);
                render (*fx, Channels (channels, std::vector<float> (512)), { 512 });
            }
            const auto a = render (*whole, in, { 30000 });
            Channels source (in), b (in.size(), std::vector<float> (in[0].size()));
            std::vector<float*> inPtr (channels), outPtr (channels);
            const std::vector<int> sizes { 1, 7, 64, 813, 4096 };
            testsupport::AllocationCounter allocations;
            renderInto (*split, source, b, inPtr, outPtr, sizes);
            EXPECT_EQ (allocations.count(), 0);
            EXPECT_EQ (a, b);
            EXPECT_GT (testsupport::rms (a[0]), 0.01);
        }
}
