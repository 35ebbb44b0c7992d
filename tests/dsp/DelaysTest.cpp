// The fourteen delays through the registry: where their echoes land and how loud, the sync
// conventions and note values, the memory bound at slow tempos and high rates, the reverse
// segments, the tape meter, and the results that must not depend on block sizes.

#include "BlockSplit.h"
#include "FxHarness.h"
#include "SettledFx.h"
#include "TestSignals.h"

#include "effects/delay/FxDelayEchoTape.h"
#include "effects/delay/VintageMonoDelay.h"

#include "framework/FxRegistry.h"
#include "framework/MultiChannelFx.h"
#include "framework/TraceSink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace DSPLib;

namespace
{
std::unique_ptr<IFxCommon> makeDelay (const std::string& id, float rate, int channels = 1)
{
    return testsupport::makeSettledAtOwnRate (id, rate, channels);
}

/** Sum of a stretch of samples: an echo's total weight, whatever filter or interpolation spreads it. */
double sumOver (const std::vector<float>& s, size_t from, size_t to)
{
    double sum = 0.0;
    for (size_t i = from; i < std::min (to, s.size()); ++i)
        sum += double (s[i]);
    return sum;
}

size_t largestAfter (const std::vector<float>& s, size_t from, size_t to)
{
    size_t best = from;
    for (size_t i = from; i < std::min (to, s.size()); ++i)
        if (std::fabs (s[i]) > std::fabs (s[best]))
            best = i;
    return best;
}

/** Silence long enough for every glide to land, then an impulse; returns what follows the impulse. */
std::vector<float> monoImpulseResponse (IFxCommon& fx, int length, float height = 1.0f)
{
    testsupport::processMono (fx, std::vector<float> (8192, 0.0f), 512);
    return testsupport::processMono (fx, testsupport::impulse (length, 0, height), 512);
}
} // namespace

TEST (Delays, PlainDelayEchoLandsBetweenTwoSamplesWithTheirWeights)
{
    // 600.4 ms at 44.1 kHz is 26477.64 samples: the echo is the input of 26476.64 samples earlier,
    // 0.36 of it at +26476 and 0.64 at +26477, times the echo level 0.6; tone 1 is flat.
    auto fx = makeDelay ("LIVE.Delay", 44100.0f);
    fx->setParameter (1, 0.0f); // no feedback: one echo
    fx->setParameter (3, 1.0f);
    const auto out = monoImpulseResponse (*fx, 30000);
    EXPECT_NEAR (out[0], 1.0f, 1e-4) << "the dry signal at unity";
    EXPECT_NEAR (out[26476], 0.6 * 0.36, 2e-3);
    EXPECT_NEAR (out[26477], 0.6 * 0.64, 2e-3);
    EXPECT_NEAR (sumOver (out, 1, 26476) + sumOver (out, 26478, 30000), 0.0, 1e-3) << "nothing else";
}

TEST (Delays, PingPongRepeatsAlternateSidesAtTheSummedTimes)
{
    // Defaults at 44.1 kHz: left 166 ms (7320.6 samples), right 244 ms (10760.4); feedback and mix 0.6.
    // A left impulse comes back after dL on the left, dL + dR on the right, 2dL + dR on the left:
    // a line returns its input of d − 1 samples earlier, and each crossing takes the other side's
    // previous sample, one sample back.
    auto fx = makeDelay ("LIVE.PingPongDelay", 44100.0f, 2);
    const int length = 30000;
    testsupport::processStereo (*fx, std::vector<float> (8192), std::vector<float> (8192), 512);
    const auto out = testsupport::processStereo (*fx, testsupport::impulse (length), std::vector<float> (size_t (length)), 512);
    const double dL = 0.166 * 44100.0, dR = 0.244 * 44100.0;
    struct Echo
    {
        int channel;
        double at;
        double weight;
    };
    const Echo echoes[] = { { 0, dL - 1.0, 0.6 }, { 1, dL + dR - 1.0, 0.6 * 0.6 }, { 0, 2.0 * dL + dR - 1.0, 0.6 * 0.36 } };
    for (const Echo& e : echoes)
    {
        SCOPED_TRACE (e.at);
        const auto& channel = out[size_t (e.channel)];
        const size_t peak = largestAfter (channel, size_t (e.at) - 10, size_t (e.at) + 10);
        EXPECT_NEAR (double (peak), e.at, 1.0);
        EXPECT_NEAR (sumOver (channel, size_t (e.at) - 3, size_t (e.at) + 4), e.weight, 1e-3);
        EXPECT_NEAR (sumOver (out[size_t (1 - e.channel)], size_t (e.at) - 3, size_t (e.at) + 4), 0.0, 1e-6) << "only on its side";
    }
}

TEST (Delays, TapeEchoHeadsAtTheirTimesInverted)
{
    // Defaults: heads at 150, 285.5 and 414 ms, all heard, echo level 0.5, flat shelves. The tape
    // curve inverts a small signal at 1.3 times its level; each head also sits a flutter offset
    // (4.41 to 13.23 samples at flutter 0) beyond its time.
    const float rate = 44100.0f;
    auto fx = makeDelay ("LIVE.DelayEchoTape", rate, 2);
    fx->setParameter (FxDelayEchoTape::kFeedback, 0.0f);
    fx->setParameter (FxDelayEchoTape::kFlutter, 0.0f);
    const int length = int (0.5 * rate);
    const float height = 0.01f;
    testsupport::processStereo (*fx, std::vector<float> (32768), std::vector<float> (32768), 512);
    const auto impulse = testsupport::impulse (length, 0, height);
    const auto out = testsupport::processStereo (*fx, impulse, impulse, 512);
    for (double ms : { 150.0, 285.5, 414.0 })
    {
        SCOPED_TRACE (ms);
        const double head = ms * rate / 1000.0;
        const size_t peak = largestAfter (out[0], size_t (head) - 40, size_t (head) + 40);
        EXPECT_GE (double (peak), head + 4.41 - 2.0);
        EXPECT_LE (double (peak), head + 13.23 + 1.0);
        // Summed up to just after the peak, before the 20 Hz high-pass's slow undershoot adds up.
        for (const auto& channel : out)
            EXPECT_NEAR (sumOver (channel, peak - 20, peak + 2), -1.3 * 0.5 * height, 0.02 * 1.3 * 0.5 * height);
    }
}

TEST (Delays, TapeMeterReadsTheInputPeakPerWindowAndMinus20AfterSilence)
{
    const float rate = 48000.0f;
    auto fx = makeDelay ("LIVE.DelayEchoTape", rate, 2);
    float level = 99.0f;
    ASSERT_EQ (fx->readDataSize (FxDelayEchoTape::kMeterId), 4);
    ASSERT_TRUE (fx->readData (FxDelayEchoTape::kMeterId, &level, 4));
    EXPECT_LE (level, 0.0f) << "silence so far";

    // A half-scale sine over three windows: the last closed window reads −6 dB; then two windows of
    // silence: the floor of −20 dB.
    const int window = int (0.05f * rate);
    const auto tone = testsupport::sine (1000.0, rate, 3 * window, 0.5);
    testsupport::processStereo (*fx, tone, tone, 256);
    ASSERT_TRUE (fx->readData (FxDelayEchoTape::kMeterId, &level, 4));
    EXPECT_NEAR (level, -6.02, 0.05);
    const std::vector<float> silence (size_t (2 * window + 2));
    testsupport::processStereo (*fx, silence, silence, 256);
    ASSERT_TRUE (fx->readData (FxDelayEchoTape::kMeterId, &level, 4));
    EXPECT_EQ (level, -20.0f);

    // Nothing is written into too small a destination, for another id, or without a destination.
    unsigned char bytes[4] = { 0xAB, 0xAB, 0xAB, 0xAB };
    EXPECT_FALSE (fx->readData (FxDelayEchoTape::kMeterId, bytes, 3));
    EXPECT_FALSE (fx->readData (-1, bytes, 4));
    EXPECT_FALSE (fx->readData (1, bytes, 4));
    EXPECT_FALSE (fx->readData (FxDelayEchoTape::kMeterId, nullptr, 4));
    for (unsigned char b : bytes)
        EXPECT_EQ (b, 0xAB);
    EXPECT_EQ (fx->readDataSize (-1), 0);
}

TEST (Delays, ReverseSegmentsStartEveryHalfDelayForOddAndEvenDelaysAtTheReportedLevel)
{
    // Time 0 is 0.1 s: 4410 samples at 44100 Hz (even), 4410.1 at 44101 Hz (the read meets the
    // delay point at 4411, odd). A segment that starts at s plays what was recorded in the half
    // delay before s, newest first, so an impulse recorded at t comes back at 2s − t: every
    // impulse names the start of its segment, and all starts lie on one grid of half the delay.
    // Right after construction the echoes play at the mix that parameter 0 reports, 0.6.
    for (const char* id : { "LIVE.ReverseDelay", "DelayReverse" })
    {
        for (float rate : { 44100.0f, 44101.0f })
        {
            SCOPED_TRACE (testing::Message() << id << " at " << rate);
            auto fx = makeDelay (id, rate);
            ASSERT_FLOAT_EQ (fx->getParameter (0), 0.6f);
            fx->setParameter (1, 0.0f); // no feedback: each impulse comes back once
            fx->setParameter (2, 1.0f); // the tone at its brightest, 6500 Hz
            fx->setParameter (3, 0.0f);
            const double delay = std::ceil (0.1 * double (rate) - 1e-3);
            const int half = int (std::ceil (delay / 2.0));
            const int spacing = 3 * int (delay) + 37; // impulses far apart, at drifting phases
            const int count = 24;
            std::vector<float> in (size_t (spacing * count + 3 * int (delay)), 0.0f);
            for (int n = 0; n < count; ++n)
                in[size_t (int (delay) + n * spacing)] = 1.0f;
            const auto out = testsupport::processMono (*fx, in, 256);

            std::vector<long> starts;
            for (int n = 0; n < count; ++n)
            {
                const size_t t = size_t (int (delay) + n * spacing);
                // Past the dry impulse and its filter tail, within one delay.
                const size_t echo = largestAfter (out, t + 64, t + size_t (delay) + 64);
                const double level = sumOver (out, echo - 8, echo + 40);
                if (level < 0.5)
                    continue; // in a crossfade
                EXPECT_NEAR (level, 0.6, 0.012) << "impulse " << n;
                starts.push_back (long (echo + t) / 2);
            }
            ASSERT_GE (starts.size(), size_t (count / 2));
            for (long s : starts)
            {
                const long offGrid = (s - starts[0]) % half;
                EXPECT_TRUE (std::min (std::labs (offGrid), half - std::labs (offGrid)) <= 1)
                    << "segment start " << s << " is " << offGrid << " off the grid of " << half;
            }
        }
    }
}

TEST (Delays, SyncSwitchConventionsAndNoteValues)
{
    // The switch text and the time text together show whether a time is synced: a synced time
    // shown in milliseconds is the note's length at 60 BPM (1/4 = 1 s, 1/4d = 1.5 s).
    struct Case
    {
        const char* id;
        int32_t sync;
        int32_t time;
        float switchValue;
        float timeValue;
        const wchar_t* switchText;
        const wchar_t* timeText;
    };
    const Case cases[] = {
        { "LIVE.Delay", 4, 0, 1.0f, 0.6f, L"OFF", L"600ms" },
        { "LIVE.Delay", 4, 0, 0.5f, 0.6f, L"OFF", L"1000ms" }, // synced, shown in ms
        { "LIVE.Delay", 4, 0, 0.0f, 0.6f, L"ON", L"1/4" },
        { "LIVE.Delay", 4, 0, 0.0f, 0.0f, L"ON", L"1/32" },
        { "LIVE.Delay", 4, 0, 0.0f, 0.0769f, L"ON", L"1/32" }, // just below 1/13
        { "LIVE.Delay", 4, 0, 0.0f, 0.0770f, L"ON", L"1/16" },
        { "LIVE.Delay", 4, 0, 0.0f, 0.9999f, L"ON", L"1/2d" },
        { "LIVE.Delay", 4, 0, 0.0f, 1.0f, L"ON", L"1/1" }, // only 1.0 selects the whole note
        { "VintageDelay", 3, 0, 0.0f, 0.75f, L"OFF", L"181ms" },
        { "VintageDelay", 3, 0, 0.5f, 0.75f, L"OFF", L"1500ms" }, // synced, shown in ms
        { "VintageDelay", 3, 0, 1.0f, 0.75f, L"ON", L"1/4d" },
        { "LIVE.PingPongDelay", 4, 0, 0.5f, 0.4f, L"OFF", L"1/8t" }, // its time text shows the note at 0.5
        { "LIVE.PingPongDelay", 4, 1, 1.0f, 0.6f, L"OFF", L"244ms" },
        { "DelayMultiHead", 4, 0, 1.0f, 0.6f, L"OFF", L"613ms" }, // the spacing
        { "DelayMultiHead", 4, 0, 0.5f, 0.6f, L"OFF", L"250ms" }, // a quarter of 1/4
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.id << " switch " << c.switchValue << " time " << c.timeValue);
        auto fx = makeDelay (c.id, 44100.0f, 2);
        fx->setParameter (c.sync, c.switchValue);
        fx->setParameter (c.time, c.timeValue);
        EXPECT_EQ (fx->getParameterText (c.sync), c.switchText);
        EXPECT_EQ (fx->getParameterText (c.time), c.timeText);
    }
}

TEST (Delays, TempoMovesSyncedTimesExceptTheTapeEchoAndPingPong)
{
    struct Case
    {
        const char* id;
        int32_t sync;
        int32_t time;
        float syncedValue;
        const wchar_t* at60;
        const wchar_t* at120;
    };
    const Case cases[] = {
        { "LIVE.Delay", 4, 0, 0.5f, L"1000ms", L"500ms" },
        { "LIVE.DelayDM3", 3, 0, 0.5f, L"1500ms", L"750ms" },
        { "LIVE.PingPongDelay", 4, 0, 1.0f, L"166ms", L"166ms" }, // free, for the ms text
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE (c.id);
        auto fx = makeDelay (c.id, 44100.0f, 2);
        fx->setParameter (c.sync, c.syncedValue);
        EXPECT_EQ (fx->getParameterText (c.time), c.at60);
        fx->setTempo (120.0f);
        EXPECT_EQ (fx->getParameterText (c.time), c.at120);
    }
}

TEST (Delays, MonoRangesAndTheOneSecondRangeFromThreeQuarters)
{
    // Time 0.6 free in each range: 30.4 ms, 140 ms, 380 ms, 800 ms.
    struct Case
    {
        float range;
        const wchar_t* rangeText;
        const wchar_t* timeText;
    };
    const Case cases[] = {
        { 0.2f, L"50ms", L"30ms" },   { 0.4f, L"200ms", L"140ms" }, { 0.62f, L"1s", L"380ms" },
        { 0.7f, L"1s", L"800ms" },    { 0.75f, L"1s", L"800ms" },   { 1.0f, L"1s", L"800ms" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE (c.range);
        auto fx = makeDelay ("DelayMono", 44100.0f);
        fx->setParameter (3, c.range);
        EXPECT_EQ (fx->getParameterText (3), c.rangeText);
        EXPECT_EQ (fx->getParameterText (2), c.timeText);
    }
}

TEST (Delays, NoReadLeavesTheMemoryAtSlowTemposAndHighRates)
{
    // The whole note at 60 BPM is 4 s, past the memory at 88.2 and 96 kHz; the multi-head's free
    // 3 s is too. Every id runs its longest setting with noise; under the address sanitizer a
    // read outside the memory fails here. The longest echo still comes back, inside the memory.
    struct Case
    {
        const char* id;
        int32_t sync;
        float syncedValue;
        std::vector<int32_t> times;
    };
    const std::vector<Case> cases = {
        { "LIVE.DelayEchoTape", 7, 0.0f, { 13 } }, { "DelayMultiHead", 4, 0.0f, { 0 } },
        { "DelayMultiHead", 4, 1.0f, { 0 } },     { "LIVE.PingPongDelay", 4, 0.0f, { 0, 1 } },
        { "LIVE.Echoplex", 7, 0.0f, { 3 } },      { "LIVE.ReverseDelay", 4, 0.0f, { 3 } },
        { "DelayReverse", 4, 0.0f, { 3 } },       { "DelayEchoFilt", 4, 0.0f, { 0 } },
        { "DelayRe201", 4, 0.0f, { 3 } },         { "VintageDelay", 3, 1.0f, { 0 } },
        { "LIVE.DelayDM3", 3, 1.0f, { 0 } },      { "DelayBrenn", 3, 1.0f, { 0 } },
        { "LIVE.MemoryMan", 6, 0.0f, { 5 } },     { "LIVE.Delay", 4, 0.0f, { 0 } },
        { "DelayMono", 4, 0.0f, { 2 } },
    };
    for (float rate : { 88200.0f, 96000.0f, 192000.0f })
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE (testing::Message() << c.id << " at " << rate);
            auto fx = makeDelay (c.id, rate, 2);
            fx->setParameter (c.sync, c.syncedValue);
            for (int32_t time : c.times)
                fx->setParameter (time, 1.0f);
            if (std::string (c.id) == "LIVE.MemoryMan")
                fx->setParameter (4, 1.0f); // the widest modulation on top
            const auto noise = testsupport::noise (int (3.2 * rate), 11, 0.3f);
            const auto out = testsupport::processStereo (*fx, noise, noise, 1000);
            EXPECT_TRUE (testsupport::allFinite (out[0]) && testsupport::allFinite (out[1]));
        }
    }

    auto fx = makeDelay ("LIVE.Delay", 96000.0f);
    fx->setParameter (1, 0.0f);
    fx->setParameter (4, 0.0f);
    fx->setParameter (0, 1.0f);
    fx->setParameter (3, 1.0f);
    const auto out = monoImpulseResponse (*fx, 300000);
    const size_t echo = largestAfter (out, 1000, out.size());
    EXPECT_NEAR (sumOver (out, echo - 2, echo + 3), 0.6, 1e-3) << "the whole echo at the echo level";
    EXPECT_GT (echo, size_t (2.7 * 96000.0)) << "as long as the memory allows";
    EXPECT_LT (echo, size_t (265041)) << "inside the memory";
}

TEST (Delays, ModulationDeeperThanTheTimeNeverReadsAheadOfTheInput)
{
    // Time 0 (1 ms) with depth 1 (±2 ms): the read would swing to a negative distance, that is into
    // the oldest part of the memory. Seven seconds of noise fill the memory (6 s at 44.1 kHz);
    // then three seconds of silence must come out silent after a moment, with no old noise.
    const float rate = 44100.0f;
    auto fx = makeDelay ("LIVE.MemoryMan", rate);
    fx->setParameter (2, 0.0f);
    fx->setParameter (5, 0.0f);
    fx->setParameter (4, 1.0f);
    fx->setParameter (3, 1.0f); // the fastest swing
    testsupport::processMono (*fx, testsupport::noise (int (7.0 * rate), 5, 0.5f), 512);
    const auto out = testsupport::processMono (*fx, std::vector<float> (size_t (3.0 * rate)), 512);
    ASSERT_TRUE (testsupport::allFinite (out));
    const std::vector<float> tail (out.begin() + long (0.5 * rate), out.end());
    EXPECT_LT (testsupport::peak (tail), 1e-6);
}

TEST (Delays, VintageDelayTracesEverySetterCallThroughTheSink)
{
    TraceSink::instance().setPrinterPaused (true);
    TraceSink::instance().drain ([] (const std::string&) {});
    {
        auto fx = makeDelay ("VintageDelay", 44100.0f);
        TraceSink::instance().drain ([] (const std::string&) {});
        fx->setParameter (2, 0.25f);
        fx->setParameter (9, 0.5f); // past the last index: traced, then ignored
        std::vector<std::string> lines;
        TraceSink::instance().drain ([&] (const std::string& line) { lines.push_back (line); });
        ASSERT_EQ (lines.size(), 2u);
        EXPECT_EQ (lines[0], "FxDelayDM2::setParameter, idx:2, value:0.250000\n");
        EXPECT_EQ (lines[1], "FxDelayDM2::setParameter, idx:9, value:0.500000\n");
    }
    TraceSink::instance().setPrinterPaused (false);
}

TEST (Delays, FlutterAndSweepStepsDoNotDependOnBlockSizes)
{
    // What moves once per step (the flutter draw, the sweep position) is counted across blocks:
    // odd block sizes give the samples of one long block.
    for (const char* id : { "DelayRe201", "VintageDelay", "LIVE.DelayDM3", "DelayBrenn", "DelayEchoFilt", "LIVE.Echoplex",
                            "LIVE.DelayEchoTape" })
    {
        SCOPED_TRACE (id);
        const auto left = testsupport::noise (40000, 21, 0.3f);
        const auto right = testsupport::noise (40000, 22, 0.3f);
        auto whole = makeDelay (id, 48000.0f, 2);
        auto split = makeDelay (id, 48000.0f, 2);
        const auto a = testsupport::processStereo (*whole, left, right, 40000);
        std::vector<std::vector<float>> b (2, std::vector<float> (left.size()));
        size_t start = 0;
        for (size_t k = 0; start < left.size(); ++k)
        {
            const size_t n = std::min (size_t (testsupport::kOddBlockSizes[k % testsupport::kOddBlockSizes.size()]), left.size() - start);
            const auto part = testsupport::processStereo (*split, std::vector<float> (left.begin() + long (start), left.begin() + long (start + n)),
                                                          std::vector<float> (right.begin() + long (start), right.begin() + long (start + n)), int (n));
            for (size_t c = 0; c < 2; ++c)
                std::copy (part[c].begin(), part[c].end(), b[c].begin() + long (start));
            start += n;
        }
        for (size_t c = 0; c < 2; ++c)
            for (size_t i = 0; i < a[c].size(); ++i)
                ASSERT_EQ (a[c][i], b[c][i]) << "channel " << c << ", sample " << i;
    }
}

TEST (Delays, TapeFlutterKeepsTheEchoWithinItsRangeAndFollowsTheSeed)
{
    // DelayRe201 at time 0 (100 ms, 4410 samples): each echo of an impulse train lands between the
    // time plus the flutter's lowest and highest offsets (8.82 to 22.05 samples); two instances with
    // one seed agree, another seed differs.
    const float rate = 44100.0f;
    std::vector<std::vector<float>> runs;
    for (uint32_t seed : { 5u, 5u, 6u })
    {
        std::unique_ptr<IFxCommon> fx (FxRegistry::createFx ("DelayRe201"));
        dynamic_cast<VintageMonoDelay&> (*fx).seedFlutter (seed);
        fx->setSampleRate (rate);
        fx->updateSampleRate();
        testsupport::powerOnAndSettle (*fx, 1);
        fx->setParameter (0, 0.0f); // no feedback
        fx->setParameter (2, 1.0f); // the tone at its brightest
        fx->setParameter (3, 0.0f);
        std::vector<float> in (size_t (rate * 4.0), 0.0f);
        for (size_t t = size_t (rate); t + 6000 < in.size(); t += 5000)
            in[t] = 1.0f;
        runs.push_back (testsupport::processMono (*fx, in, 512));
    }
    EXPECT_EQ (runs[0], runs[1]);
    EXPECT_NE (runs[0], runs[2]);
    int echoes = 0;
    for (size_t t = size_t (rate); t + 6000 < runs[0].size(); t += 5000, ++echoes)
    {
        const size_t echo = largestAfter (runs[0], t + 4400, t + 4450);
        EXPECT_GE (double (echo), double (t) + 4410.0 + 8.82 - 2.0);
        EXPECT_LE (double (echo), double (t) + 4410.0 + 22.05 + 1.0);
    }
    EXPECT_GT (echoes, 10);
}

namespace
{
/** The band-pass's ringing frequency in one block that starts with an impulse: zero crossings of
    the filtered part (output less the dry input) over the first 400 samples. */
double ringingFrequency (const std::vector<float>& block, double rate)
{
    int crossings = 0;
    const int span = 400;
    for (int i = 2; i < span; ++i)
        if ((block[size_t (i - 1)] < 0.0f) != (block[size_t (i)] < 0.0f))
            ++crossings;
    return crossings / 2.0 * rate / double (span - 2);
}

/** One 512-sample block with an impulse at its start through fx, less its dry input. */
std::vector<float> sweepProbe (IFxCommon& fx)
{
    auto out = testsupport::processMono (fx, testsupport::impulse (512), 512);
    out[0] -= 1.0f;
    return out;
}
} // namespace

TEST (Delays, EchoFilterSweepsItsRangeAndStaysInItsWindowAcrossARateChange)
{
    // Mix 0: the output is the input plus the band-passed input. One sweep step per 512 samples
    // along a half sine of rate / 100 steps, from 500 Hz to the top (3600 Hz by default).
    auto fx = makeDelay ("DelayEchoFilt", 96000.0f); // settling took four steps
    fx->setParameter (2, 0.0f);
    for (int step = 4; step < 700; ++step)
        testsupport::processMono (*fx, std::vector<float> (512), 512);

    // A rate change shortens the window from 960 to 441 steps; the sweep carries on inside it.
    fx->setSampleRate (44100.0f);
    fx->updateSampleRate();
    fx->setParameter (2, 0.0f);
    std::vector<std::vector<float>> blocks;
    double lowest = 1e9, highest = 0.0;
    for (int step = 0; step < 2 * 441; ++step)
    {
        blocks.push_back (sweepProbe (*fx));
        const double f = ringingFrequency (blocks.back(), 44100.0);
        lowest = std::min (lowest, f);
        highest = std::max (highest, f);
    }
    EXPECT_NEAR (lowest, 500.0, 75.0);
    EXPECT_NEAR (highest, 3600.0, 400.0);
    double largestDifference = 0.0;
    for (size_t step = 0; step < 441; ++step)
        for (size_t i = 0; i < 512; ++i)
            largestDifference = std::max (largestDifference, double (std::fabs (blocks[step][i] - blocks[step + 441][i])));
    EXPECT_LT (largestDifference, 1e-3) << "one sweep every 441 steps";
}
