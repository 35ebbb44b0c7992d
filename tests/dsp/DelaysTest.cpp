// The fourteen delays through the registry: where their echoes land and how loud, the sync
// conventions and note values, the memory bound at slow tempos and high rates, the reverse
// segments, the tape meter, and the results that must not depend on block sizes.

#include "FxHarness.h"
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
    std::unique_ptr<IFxCommon> fx (FxRegistry::createFx (id));
    EXPECT_NE (fx, nullptr) << id;
    fx->setSampleRate (rate);
    fx->updateSampleRate();
    testsupport::powerOnAndSettle (*fx, channels);
    return fx;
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
