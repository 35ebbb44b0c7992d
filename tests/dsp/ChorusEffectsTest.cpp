// The chorus engine and the choruses built on it: rate laws at hand-worked figures, the engine's
// stereo placement against line sums formed from the delayed input, a measured delay swing
// against its depth law, the dry paths, tempo sync and link, the mended faults (one high-pass per
// channel, depths that follow a rate change, the trace through the sink, deferred writes), and
// block-split invariance without allocation for every id.

#include "AllocationCounter.h"
#include "SampleRateScope.h"
#include "TestSignals.h"

#include "effects/modulation/ChorusEngine.h"
#include "effects/modulation/FxChorusPro.h"
#include "effects/modulation/FxChorusStereo.h"
#include "effects/modulation/FxChorusStereoPro.h"
#include "effects/modulation/FxSmallCloneChorus.h"
#include "effects/modulation/FxStereoChorusRack.h"
#include "effects/modulation/FxUnivoxUniVibe.h"
#include "effects/modulation/fxBossCE1Chorus.h"
#include "framework/FxRegistry.h"
#include "framework/KnobTaper.h"
#include "framework/TraceSink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace DSPLib;

namespace
{
using Channels = std::vector<std::vector<float>>;

/** Runs source through fx into out in blocks whose sizes cycle through sizes (one or two
    channels); allocates nothing itself. */
void renderInto (IFxCommon& fx, Channels& source, Channels& out, const std::vector<int>& sizes)
{
    const size_t channels = std::min (source.size(), size_t (2));
    size_t next = 0;
    for (size_t start = 0; start < source[0].size();)
    {
        const int n = int (std::min (size_t (sizes[next++ % sizes.size()]), source[0].size() - start));
        float* inPtr[2] = {};
        float* outPtr[2] = {};
        for (size_t c = 0; c < channels; ++c)
        {
            inPtr[c] = source[c].data() + start;
            outPtr[c] = out[c].data() + start;
        }
        ProcessBlock block { int32_t (channels), n, inPtr, outPtr, inPtr };
        fx.process (block);
        start += size_t (n);
    }
}

/** The same, returning the output; in stays unchanged. */
Channels render (IFxCommon& fx, const Channels& in, const std::vector<int>& sizes)
{
    Channels source (in), out (in.size(), std::vector<float> (in[0].size()));
    renderInto (fx, source, out, sizes);
    EXPECT_EQ (source, in) << "inputs are read-only";
    return out;
}

/** Switched on, the fade over, the given writes applied at a block start. */
template <typename Fx>
std::unique_ptr<Fx> switchedOn (std::initializer_list<std::pair<int32_t, float>> writes = {}, int channels = 2)
{
    auto fx = std::make_unique<Fx>();
    for (const auto& [index, value] : writes)
        fx->setParameter (index, value);
    fx->powerOn (true);
    render (*fx, Channels (size_t (channels), std::vector<float> (512)), { 256 });
    return fx;
}

float defaultTaper (float v) { return KnobTaper::defaultLaw (v); }
} // namespace

TEST (ChorusRates, EveryModelsRateLawAtItsDefaultsAndSettings)
{
    struct Case
    {
        const char* label;
        std::function<std::pair<float, float>()> rates; // line 0 (or A) and line 1 (or B)
        double expectedA, expectedB;
    };
    const Case cases[] = {
        { "CE1 chorus at rate 0.5", [] {
             auto fx = switchedOn<fxBossCE1Chorus>();
             return std::pair { fx->getEngine().getLine (0).getRateTarget(), fx->getEngine().getLine (1).getRateTarget() };
         },
          1.8337537, 0.18337537 },
        { "CE1 vibrator at rate 0.5", [] {
             auto fx = switchedOn<fxBossCE1Chorus> ({ { fxBossCE1Chorus::kMode, 0.0f } });
             return std::pair { fx->getVibratorRateTarget(), fx->getVibratorRateTarget() };
         },
          5.777453, 5.777453 },
        { "SmallClone at rate 0.2", [] {
             auto fx = switchedOn<FxSmallCloneChorus>();
             return std::pair { fx->getEngine().getLine (0).getRateTarget(), fx->getEngine().getLine (1).getRateTarget() };
         },
          0.20454474, 0.020454474 },
        { "SmallClone at rate 1", [] {
             auto fx = switchedOn<FxSmallCloneChorus> ({ { FxSmallCloneChorus::kRate, 1.0f } });
             return std::pair { fx->getEngine().getLine (0).getRateTarget(), fx->getEngine().getLine (1).getRateTarget() };
         },
          4.874061, 0.4874061 },
        { "ChorusStereo at rate 0.2", [] {
             auto fx = switchedOn<FxChorusStereo>();
             return std::pair { fx->getLine (0).getRateTarget(), fx->getLine (1).getRateTarget() };
         },
          0.692021, 0.0692021 },
        { "ChorusStereo at rate 1", [] {
             auto fx = switchedOn<FxChorusStereo> ({ { FxChorusStereo::kRate, 1.0f } });
             return std::pair { fx->getLine (0).getRateTarget(), fx->getLine (1).getRateTarget() };
         },
          9.2686838, 0.92686838 },
        { "rack defaults 0.3 and 0", [] {
             auto fx = switchedOn<FxStereoChorusRack>();
             return std::pair { fx->getLine (0).getRateTarget(), fx->getLine (1).getRateTarget() };
         },
          1.536, 0.08 },
        { "ChorusStereoPro defaults 0.2", [] {
             auto fx = switchedOn<FxChorusStereoPro>();
             return std::pair { fx->getLine (0).getRateTarget(), fx->getLine (1).getRateTarget() };
         },
          0.96658, 0.96658 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE (c.label);
        const auto [a, b] = c.rates();
        EXPECT_NEAR (a, c.expectedA, 2e-6 * c.expectedA + 5e-6);
        EXPECT_NEAR (b, c.expectedB, 2e-6 * c.expectedB + 5e-6);
    }
}

TEST (ChorusEngine, StereoOutputsPlaceTheWidenedLineSumsByThePans)
{
    // The engine as the CE1 sets it, with no swing: line 0 sums its input 22 and 24 ms back and
    // line 1 12.5 and 14.5 ms back (whole samples at 48 kHz). Width 0.4 gives mid 10^-0.24 and
    // side 10^0.24; pans 0.75 / 0.25 and mix 1 give out0 = 0.75 w1 + 0.25 w0, out1 = 0.25 w1 + 0.75 w0.
    ChorusEngine engine;
    engine.setSampleRate (48000.0f);
    engine.setDelay (0, 1.0f);
    engine.setDelay (1, 0.5f);
    engine.setDepth (0, 0.0f);
    engine.setDepth (1, 0.0f);
    engine.setPan (0, 0.75f);
    engine.setPan (1, 0.25f);
    engine.setWidth (0.4f);
    engine.setMix (1.0f);
    const int length = 6000;
    const Channels in { testsupport::noise (length, 3), testsupport::noise (length, 4) };
    Channels out (2, std::vector<float> (size_t (length)));
    for (int start = 0; start < length; start += 1000)
    {
        const float* i[2] = { in[0].data() + start, in[1].data() + start };
        float* o[2] = { out[0].data() + start, out[1].data() + start };
        engine.process (i, o, 1000, 2);
    }
    const double mid = std::pow (10.0, -0.24), side = std::pow (10.0, 0.24);
    auto at = [] (const std::vector<float>& x, int n) { return n >= 0 ? double (x[size_t (n)]) : 0.0; };
    for (int n = 0; n < length; n += 7)
    {
        const double a = at (in[0], n - 1056) + at (in[0], n - 1152);
        const double b = at (in[1], n - 600) + at (in[1], n - 696);
        const double w0 = (a + b) * 0.5 * mid + (a - b) * 0.5 * side;
        const double w1 = (a + b) * 0.5 * mid - (a - b) * 0.5 * side;
        ASSERT_NEAR (out[0][size_t (n)], 0.75 * w1 + 0.25 * w0, 1e-5) << n;
        ASSERT_NEAR (out[1][size_t (n)], 0.25 * w1 + 0.75 * w0, 1e-5) << n;
    }
}

TEST (ChorusEngine, OneChannelRunsLineZeroMixedWithTheDryInput)
{
    ChorusEngine engine;
    engine.setSampleRate (48000.0f);
    engine.setDelay (0, 1.0f);
    engine.setDepth (0, 0.0f);
    engine.setMix (0.25f);
    const auto x = testsupport::noise (3000, 8);
    std::vector<float> y (x.size());
    const float* i[1] = { x.data() };
    float* o[1] = { y.data() };
    engine.process (i, o, int32_t (x.size()), 1);
    for (size_t n = 1200; n < x.size(); n += 5)
        ASSERT_NEAR (y[n], 0.75 * x[n] + 0.25 * (double (x[n - 1056]) + x[n - 1152]), 1e-6) << n;
}

TEST (ChorusSwing, MeasuredDelaySwingFollowsTheDepthLaw)
{
    // One tap of the pro stereo chorus reading a ramp: the output is the ramp D samples back, so
    // D is read off the output. Its swing over a whole LFO period is fs × 0.002 × depth (line A),
    // plus fs × 0.001 × offset on line B. Spread 1 and mix 1 put line A alone on output 0 and line
    // B alone on output 1.
    const float fs = 48000.0f;
    testsupport::SampleRateScope scope (fs);
    struct Case
    {
        float depth, offset;
        size_t channel;
        double swing;
    };
    const Case cases[] = {
        { 0.25f, 0.0f, 0, 24.0 },
        { 1.0f, 0.0f, 0, 96.0 },
        { 0.7f, 0.0f, 1, 67.2 },
        { 0.0f, 1.0f, 1, 48.0 },
        { 0.5f, 0.5f, 1, 72.0 },
    };
    for (const Case& c : cases)
    {
        auto fx = switchedOn<FxChorusStereoPro> ({ { FxChorusStereoPro::kDepthA, c.depth },
                                                   { FxChorusStereoPro::kDepthB, c.depth },
                                                   { FxChorusStereoPro::kDepthOffsetB, c.offset },
                                                   { FxChorusStereoPro::kSpread, 1.0f },
                                                   { FxChorusStereoPro::kMix, 1.0f } });
        const int length = int (2.2 * fs);
        std::vector<float> ramp (static_cast<size_t> (length));
        for (int n = 0; n < length; ++n)
            ramp[size_t (n)] = float (n) * 1e-3f;
        const auto out = render (*fx, { ramp, ramp }, { 128 });
        double lo = 1e9, hi = -1e9;
        for (int n = length - 52000; n < length; ++n) // more than one period of 0.96658 Hz
        {
            const double delay = double (n) - double (out[c.channel][size_t (n)]) * 1e3;
            lo = std::min (lo, delay);
            hi = std::max (hi, delay);
        }
        EXPECT_NEAR ((hi - lo) * 0.5, c.swing, 0.05) << "depth " << c.depth << ", offset " << c.offset;
        EXPECT_NEAR ((hi + lo) * 0.5, 0.003 * fs, 0.05) << "centred on tap 1 at 3 ms";
    }
}

TEST (ChorusDryPaths, SilentLinesLeaveTheDryShareAndMixZeroPassesTheInputExactly)
{
    testsupport::SampleRateScope scope (48000.0f);
    // SmallClone: 2 × (0.1 × in + 0.9 × wet), and the wet lines hold silence for the first 20 ms
    // (line 0's shortest read is 22 - 2 ms).
    {
        auto fx = switchedOn<FxSmallCloneChorus> ({}, 1);
        const auto x = testsupport::noise (900, 21);
        const auto y = render (*fx, { x }, { 100 });
        for (size_t n = 0; n < x.size(); ++n)
            ASSERT_FLOAT_EQ (y[0][n], 0.2f * x[n]) << n;
    }
    // ChorusPro at mix 0, driven hard: the driven signal only reaches the output through the wet path.
    {
        auto fx = switchedOn<FxChorusPro> ({ { FxChorusPro::kMix, 0.0f }, { FxChorusPro::kDrive, 1.0f },
                                             { FxChorusPro::kTaps, 1.0f } });
        const Channels x { testsupport::noise (20000, 22, 0.9f), testsupport::noise (20000, 23, 0.9f) };
        const auto y = render (*fx, x, { 333 });
        EXPECT_EQ (y, x);
    }
}

TEST (ChorusPro, EachChannelHasItsOwnHighPass)
{
    // Sound on channel 0 only: with one high-pass shared by both channels its state would leak
    // into channel 1's line; with one per channel, channel 1 stays exactly silent.
    auto fx = switchedOn<FxChorusPro> ({ { FxChorusPro::kDrive, 1.0f } });
    const auto x = testsupport::sine (30.0, 44100.0, 20000, 0.8);
    const auto y = render (*fx, { x, std::vector<float> (x.size()) }, { 256 });
    EXPECT_GT (testsupport::rms (y[0]), 0.1);
    EXPECT_EQ (testsupport::peak (y[1]), 0.0);
}

TEST (ChorusDepths, SwingsInSamplesFollowARateChange)
{
    testsupport::SampleRateScope scope (44100.0f);
    struct Case
    {
        const char* label;
        std::function<float (float rate)> depthAfterChange;
        double perHertz; // samples of swing per Hz of rate at the default knobs
    };
    auto change = [] (FxCommon& fx, float rate) {
        fx.setSampleRate (rate);
        fx.updateSampleRate();
    };
    const Case cases[] = {
        { "ChorusPro depth", [&] (float rate) { FxChorusPro fx; change (fx, rate); return fx.getLine (0).getDepthTarget(); },
          0.002 * 0.7 },
        { "ChorusStereoPro depth A", [&] (float rate) { FxChorusStereoPro fx; change (fx, rate); return fx.getLine (0).getDepthTarget(); },
          0.002 * 0.7 },
        { "ChorusStereoPro depth B", [&] (float rate) { FxChorusStereoPro fx; change (fx, rate); return fx.getLine (1).getDepthTarget(); },
          0.002 * 0.7 },
        { "rack depth A", [&] (float rate) { FxStereoChorusRack fx; change (fx, rate); return fx.getLine (0).getDepthTarget(); },
          0.002 * 0.5 },
        { "SmallClone High", [&] (float rate) { FxSmallCloneChorus fx; change (fx, rate); return fx.getEngine().getLine (1).getDepthTarget(); },
          0.002 },
        { "ChorusStereo depth", [&] (float rate) { FxChorusStereo fx; change (fx, rate); return fx.getLine (1).getDepthTarget(); },
          0.002 * 0.5 },
    };
    for (const Case& c : cases)
        for (float rate : { 96000.0f, 8000.0f })
            EXPECT_NEAR (c.depthAfterChange (rate), c.perHertz * rate, 1e-3) << c.label << " at " << rate;
}

TEST (ChorusRack, SyncedRateAndTextAt120BpmAndBackToTheFreeLaw)
{
    auto fx = switchedOn<FxStereoChorusRack>();
    fx->setTempo (120.0f);
    fx->setParameter (FxStereoChorusRack::kSyncA, 1.0f);
    fx->setParameter (FxStereoChorusRack::kRateA, 0.55f);
    render (*fx, Channels (2, std::vector<float> (64)), { 64 });
    EXPECT_NEAR (fx->getLine (0).getRateTarget(), 2.0, 1e-6);
    EXPECT_EQ (fx->getParameterText (FxStereoChorusRack::kRateA), L"1/4");

    fx->setParameter (FxStereoChorusRack::kSyncA, 0.0f);
    render (*fx, Channels (2, std::vector<float> (64)), { 64 });
    const double free = 9.92 * double (defaultTaper (0.55f)) + 0.08;
    EXPECT_NEAR (fx->getLine (0).getRateTarget(), free, 1e-5);
    EXPECT_EQ (fx->getParameterText (FxStereoChorusRack::kRateA), formatText (L"%1.2fHz", free));

    // A tempo change alone keeps the synced rate until a rate or sync write.
    fx->setParameter (FxStereoChorusRack::kSyncA, 1.0f);
    fx->setTempo (60.0f);
    render (*fx, Channels (2, std::vector<float> (64)), { 64 });
    EXPECT_NEAR (fx->getLine (0).getRateTarget(), 1.0, 1e-6) << "the sync write read the new tempo";
    fx->setTempo (120.0f);
    render (*fx, Channels (2, std::vector<float> (64)), { 64 });
    EXPECT_NEAR (fx->getLine (0).getRateTarget(), 1.0, 1e-6);
}

TEST (ChorusRack, LinkCopiesLineAAtOnceAndEachLinkedWriteHopsOnce)
{
    auto fx = switchedOn<FxStereoChorusRack> ({ { FxStereoChorusRack::kRateA, 0.6f },
                                                { FxStereoChorusRack::kDepthA, 0.9f },
                                                { FxStereoChorusRack::kSyncA, 1.0f } });
    using R = FxStereoChorusRack;
    EXPECT_EQ (fx->getParameter (R::kRateB), 0.0f) << "no link yet";

    // Link on and a depth write queued behind it in the same block: both land.
    fx->setParameter (R::kLink, 1.0f);
    fx->setParameter (R::kDepthA, 0.3f);
    render (*fx, Channels (2, std::vector<float> (64)), { 64 });
    EXPECT_EQ (fx->getParameter (R::kRateB), 0.6f);
    EXPECT_EQ (fx->getParameter (R::kSyncB), 1.0f);
    EXPECT_EQ (fx->getParameter (R::kDepthB), 0.3f);
    EXPECT_FLOAT_EQ (fx->getLine (1).getRateTarget(), fx->getLine (0).getRateTarget());
    EXPECT_FLOAT_EQ (fx->getLine (1).getDepthTarget(), fx->getLine (0).getDepthTarget());

    // A write on line B hops to line A, and nothing else moves.
    fx->setParameter (R::kRateB, 0.2f);
    render (*fx, Channels (2, std::vector<float> (64)), { 64 });
    EXPECT_EQ (fx->getParameter (R::kRateA), 0.2f);
    EXPECT_EQ (fx->getParameter (R::kDepthA), 0.3f);
    EXPECT_EQ (fx->getParameter (R::kDepthB), 0.3f);

    // Link off copies nothing from then on.
    fx->setParameter (R::kLink, 0.0f);
    fx->setParameter (R::kRateA, 0.9f);
    render (*fx, Channels (2, std::vector<float> (64)), { 64 });
    EXPECT_EQ (fx->getParameter (R::kRateB), 0.2f);
}

TEST (ChorusCE1, ModeRemapsTheStoredKnobsAlsoWhenWritesAreDeferred)
{
    // Writes queued in one block end as if applied one by one: mode then rate, or rate then mode.
    const float t = defaultTaper (0.9f);
    for (bool modeFirst : { true, false })
    {
        auto fx = switchedOn<fxBossCE1Chorus>();
        if (modeFirst)
            fx->setParameter (fxBossCE1Chorus::kMode, 0.0f);
        fx->setParameter (fxBossCE1Chorus::kRate, 0.9f);
        if (! modeFirst)
            fx->setParameter (fxBossCE1Chorus::kMode, 0.0f);
        render (*fx, Channels (2, std::vector<float> (64)), { 64 });
        EXPECT_FLOAT_EQ (fx->getVibratorRateTarget(), 6.0f * t + 4.0f) << modeFirst;
        const float chorusRate = fx->getEngine().getLine (0).getRateTarget();
        EXPECT_FLOAT_EQ (chorusRate, modeFirst ? 1.8337537f : float (5.92 * double (t) + 0.08)) << modeFirst;
        EXPECT_EQ (fx->getParameterText (fxBossCE1Chorus::kMode), L"Vibrator");
    }
}

TEST (ChorusSmallClone, EveryCallQueuesItsTraceLineInsteadOfPrinting)
{
    TraceSink::instance().setPrinterPaused (true);
    TraceSink::instance().drain ([] (const std::string&) {});
    FxSmallCloneChorus fx;
    testsupport::AllocationCounter allocations;
    fx.setParameter (FxSmallCloneChorus::kDepth, 0.25f);
    fx.setParameter (7, 0.5f); // no such index: traced all the same
    EXPECT_EQ (allocations.count(), 0);
    std::vector<std::string> lines;
    TraceSink::instance().drain ([&] (const std::string& line) { lines.push_back (line); });
    TraceSink::instance().setPrinterPaused (false);
    const std::vector<std::string> expected {
        "FxChorusCloner::setParameter, idx:0, value:0.200000\n", // the defaults, from the constructor
        "FxChorusCloner::setParameter, idx:1, value:0.700000\n",
        "FxChorusCloner::setParameter, idx:1, value:0.250000\n",
        "FxChorusCloner::setParameter, idx:7, value:0.500000\n",
    };
    EXPECT_EQ (lines, expected);
    EXPECT_EQ (fx.getParameterText (FxSmallCloneChorus::kDepth), L"Low");
}

TEST (ChorusTempoSync, OutOfRangeValuesAndTemposStayClean)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* id;
        int32_t rate, sync;
    };
    const Case cases[] = {
        { "LIVE.StereoChorusRack", FxStereoChorusRack::kRateA, FxStereoChorusRack::kSyncA },
        { "LIVE.StereoChorusRack", FxStereoChorusRack::kRateB, FxStereoChorusRack::kSyncB },
        { "LIVE.ChorusStereoPro", FxChorusStereoPro::kRateA, FxChorusStereoPro::kSync },
        { "LIVE.ChorusPro", FxChorusPro::kRate, FxChorusPro::kSync },
    };
    for (const Case& c : cases)
        for (float tempo : { 0.0f, -120.0f, nan, 1e30f, 1e-30f })
        {
            std::unique_ptr<IFxCommon> fx (FxRegistry::createFx (c.id));
            ASSERT_NE (fx, nullptr);
            fx->setTempo (tempo);
            fx->setParameter (c.sync, 1.0f);
            fx->setParameter (c.rate, 1.5f);
            fx->powerOn (true);
            const auto y = render (*fx, { testsupport::noise (8000, 5), testsupport::noise (8000, 6) }, { 512 });
            EXPECT_TRUE (testsupport::allFinite (y[0]) && testsupport::allFinite (y[1])) << c.id << " at " << tempo;
            EXPECT_GT (testsupport::rms (y[0]), 0.01) << c.id << " at " << tempo;
        }
}

TEST (ChorusBlocks, AnySplitGivesTheSameOutputWithoutAllocating)
{
    // Just after the switch-on, while the glides still move. ChorusPro's channel 1 follows the glides
    // channel 0 reached at the end of each block, so only its channel 0 is split-invariant.
    struct Case
    {
        const char* id;
        bool channel1Invariant;
    };
    const Case cases[] = {
        { "LIVE.CE1", true },         { "LIVE.UniVibe", true },         { "LIVE.SmallClone", true },
        { "LIVE.StereoChorusRack", true }, { "LIVE.BassStereoChorus", true }, { "LIVE.ChorusStereoPro", true },
        { "LIVE.ChorusPro", false },  { "LIVE.ChorusStereo", true },
    };
    const Channels x { testsupport::noise (30000, 31), testsupport::noise (30000, 32) };
    for (const Case& c : cases)
        for (size_t channels : { size_t (1), size_t (2) })
        {
            SCOPED_TRACE (std::string (c.id) + (channels == 1 ? " mono" : " stereo"));
            const Channels in (x.begin(), x.begin() + long (channels));
            std::unique_ptr<IFxCommon> whole (FxRegistry::createFx (c.id)), split (FxRegistry::createFx (c.id));
            if (std::string (c.id) == "LIVE.UniVibe")
                for (IFxCommon* fx : { whole.get(), split.get() })
                    fx->setParameter (FxUnivoxUniVibe::kMode, 1.0f); // with the engine
            for (IFxCommon* fx : { whole.get(), split.get() })
            {
                fx->powerOn (true);
                render (*fx, Channels (channels, std::vector<float> (512)), { 512 }); // the switch-on is over
            }
            const auto a = render (*whole, in, { 30000 });
            Channels source (in), b (in.size(), std::vector<float> (in[0].size()));
            const std::vector<int> sizes { 1, 7, 64, 813, 4096 };
            testsupport::AllocationCounter allocations;
            renderInto (*split, source, b, sizes);
            EXPECT_EQ (allocations.count(), 0);
            const size_t compared = c.channel1Invariant ? channels : 1;
            for (size_t ch = 0; ch < compared; ++ch)
                for (size_t n = 0; n < a[ch].size(); ++n)
                    ASSERT_EQ (a[ch][n], b[ch][n]) << "channel " << ch << ", sample " << n;
            EXPECT_GT (testsupport::rms (a[0]), 0.01);
        }
}
