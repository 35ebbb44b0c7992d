#include "AllocationCounter.h"
#include "BlockSplit.h"
#include "FxHarness.h"
#include "SampleRateScope.h"
#include "TestSignals.h"

#include "effects/designer/FxRevbRoomSmall.h"
#include "effects/designer/FxRevbZUNT.h"
#include "framework/FiltBiQuad.h"
#include "framework/MultiChannelFx.h"
#include "framework/revmodel.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

using namespace DSPLib;
using testsupport::powerOnAndSettle;
using testsupport::processChannels;

namespace
{
using Channels = std::vector<std::vector<float>>;

std::vector<float> zeros (int n) { return std::vector<float> (size_t (n), 0.0f); }

/** The inverse of a high shelf designed as the room blocks design theirs (minimum phase, so the
    inverse is stable). */
FiltBiQuad inverseHighShelf (float gainDb, float f, float slope, float rate)
{
    FiltBiQuad shelf;
    shelf.setHighShelf (gainDb, f, slope, rate);
    const BiQuadCoefficients c = shelf.getCoefficients();
    FiltBiQuad inverse;
    inverse.setCoefficients (1.0f / c.b0, c.a1 / c.b0, c.a2 / c.b0, c.b1 / c.b0, c.b2 / c.b0);
    return inverse;
}

/** The tap network's response to a unit impulse straight from its description: six taps into a
    ring that also takes back 0.3 of their sum. */
std::vector<double> referenceTaps (const std::array<int, 6>& delays, int length)
{
    const std::array<double, 6> gains { 0.490154, 0.48868, 0.47646, 0.463416, 0.439657, 0.424322 };
    std::vector<double> taps (size_t (length), 0.0), ring (size_t (length), 0.0);
    for (int n = 0; n < length; ++n)
    {
        for (size_t k = 0; k < 6; ++k)
            if (n >= delays[k])
                taps[size_t (n)] += gains[k] * ring[size_t (n - delays[k])];
        ring[size_t (n)] = (n == 0 ? 1.0 : 0.0) + 0.3 * taps[size_t (n)];
    }
    return taps;
}

/** Samples before the reverb core's first echo at a rate (its shortest comb). */
int reverbOnset (float rate)
{
    revmodel core;
    core.setBufferLengths (int32_t (rate));
    return core.getCombLength (0, 0);
}

void expectSilentBetween (const std::vector<float>& s, int from, int to)
{
    for (int i = from; i < to; ++i)
        ASSERT_EQ (s[size_t (i)], 0.0f) << "sample " << i;
}
} // namespace

TEST (RoomBlocks, ImpulseResponseShowsTheTapsWhereTheyBelong)
{
    // Until the reverb core's first echo the wet path is mix · tone(0.999 · tapShelf(taps of the
    // input-shelved impulse)). Undoing the three shelves leaves the tap network's own impulse
    // response, which must match the network built from the tap table.
    struct Case
    {
        float constructionRate, rate;
        std::array<int, 6> delays;
        const char* label;
    };
    for (const Case& c : { Case { 44100.0f, 44100.0f, { 149, 516, 470, 142, 42, 103 }, "44.1 kHz" },
                           Case { 44100.0f, 48000.0f, { 162, 562, 512, 154, 46, 113 }, "changed to 48 kHz" },
                           Case { 32000.0f, 32000.0f, { 108, 375, 341, 103, 31, 75 }, "32 kHz" } })
    {
        for (bool stereo : { false, true })
        {
            SCOPED_TRACE (testing::Message() << c.label << (stereo ? ", stereo instance" : ", mono instance"));
            testsupport::SampleRateScope scope (c.constructionRate);
            std::unique_ptr<RoomControlBase> fx;
            if (stereo)
                fx = std::make_unique<FxRevbZUNT>();
            else
                fx = std::make_unique<FxRevbRoomSmall>();
            const int channels = stereo ? 2 : 1;
            powerOnAndSettle (*fx, channels);
            if (c.rate != c.constructionRate)
            {
                fx->setSampleRate (c.rate);
                fx->updateSampleRate();
            }
            for (int k = 0; k < RoomControlBase::kNumTaps; ++k)
                EXPECT_EQ (fx->getTapDelay (k), c.delays[size_t (k)]) << "tap " << k;

            const int onset = reverbOnset (c.rate);
            const auto out = processChannels (*fx, Channels (size_t (channels), testsupport::impulse (onset)), 128)[0];
            const int firstTap = c.delays[4];
            EXPECT_EQ (out[0], 1.0f); // the dry impulse alone
            expectSilentBetween (out, 1, firstTap);
            EXPECT_NE (out[size_t (firstTap)], 0.0f);

            std::vector<float> wet (out.size());
            for (size_t i = 0; i < out.size(); ++i)
                wet[i] = (out[i] - (i == 0 ? 1.0f : 0.0f)) / (0.5f * 0.999f);
            for (FiltBiQuad inverse : { inverseHighShelf (0.0f, 1170.0f, 4.0f, c.rate), inverseHighShelf (-12.5f, 1500.0f, 2.0f, c.rate),
                                        inverseHighShelf (-9.5f, 2300.0f, 4.0f, c.rate) })
                inverse.processHighPrecision (wet.data(), wet.data(), uint32_t (wet.size()));

            const auto expected = referenceTaps (c.delays, onset);
            for (int i = 0; i < onset; ++i)
                ASSERT_NEAR (wet[size_t (i)], expected[size_t (i)], 1e-6) << "sample " << i;
        }
    }
}

TEST (RoomBlocks, EachStereoOutputKeepsItsOwnDrySignal)
{
    // With the mix at 0 both outputs are exactly their own inputs, for the stereo instance and for
    // the per-channel instances alike.
    const auto left = testsupport::noise (3000, 1), right = testsupport::noise (3000, 2);
    for (const char* id : { "zunt.roomControlDesktop", "zunt.roomControl" })
    {
        SCOPED_TRACE (id);
        MultiChannelFx fx (id);
        fx.setNumChannels (2);
        fx.setParameter (RoomControlBase::kMix, 0.0f);
        powerOnAndSettle (fx, 2);
        const auto out = processChannels (fx, { left, right }, 200);
        EXPECT_EQ (out[0], left);
        EXPECT_EQ (out[1], right);
    }
}

TEST (RoomBlocks, StereoInstanceSharesItsTapsAndKeepsEachReverbOnItsOwnChannel)
{
    // The tap network hears the mean of both channels, each reverb only its own channel. An
    // impulse on the left and then the same impulse on the right give the same mean, so the
    // silent channel of each run carries the same taps and no reverb at all.
    testsupport::SampleRateScope scope (44100.0f);
    const int length = 4000;
    const auto run = [&] (bool impulseLeft) {
        FxRevbZUNT fx;
        powerOnAndSettle (fx, 2);
        const auto hit = testsupport::impulse (length);
        return processChannels (fx, { impulseLeft ? hit : zeros (length), impulseLeft ? zeros (length) : hit }, 256);
    };
    const auto leftHit = run (true), rightHit = run (false);
    EXPECT_EQ (leftHit[1], rightHit[0]);
    EXPECT_GT (testsupport::peak (leftHit[1]), 0.01);

    // What the struck channel adds is its dry impulse and its own reverb, which starts with the
    // first comb of that channel's tuning (1116 samples on the left, 1162 on the right).
    const auto ownPart = [&] (const std::vector<float>& struck, const std::vector<float>& silent) {
        std::vector<float> d (struck.size());
        for (size_t i = 0; i < d.size(); ++i)
            d[i] = struck[i] - silent[i];
        return d;
    };
    const auto leftOwn = ownPart (leftHit[0], rightHit[0]);
    const auto rightOwn = ownPart (rightHit[1], leftHit[1]);
    EXPECT_EQ (leftOwn[0], 1.0f);
    EXPECT_EQ (rightOwn[0], 1.0f);
    expectSilentBetween (leftOwn, 1, 1116);
    expectSilentBetween (rightOwn, 1, 1162);
    EXPECT_NE (leftOwn[1116], 0.0f);
    EXPECT_NE (rightOwn[1162], 0.0f);
}

TEST (RoomBlocks, PerChannelInstancesAreIndependent)
{
    // zunt.roomControl in a two-channel block: the silent channel stays silent, and the struck one
    // sounds as a lone mono instance does.
    const int length = 6000;
    MultiChannelFx pair ("zunt.roomControl");
    pair.setNumChannels (2);
    powerOnAndSettle (pair, 2);
    const auto out = processChannels (pair, { testsupport::impulse (length), zeros (length) }, 256);

    FxRevbRoomSmall lone;
    powerOnAndSettle (lone, 1);
    EXPECT_EQ (out[0], processChannels (lone, { testsupport::impulse (length) }, 256)[0]);
    EXPECT_EQ (out[1], zeros (length));
}

TEST (RoomBlocks, ResultDoesNotDependOnBlockSizeOrInPlaceProcessingAndNeverAllocates)
{
    const auto left = testsupport::noise (5000, 3), right = testsupport::noise (5000, 4);
    const auto reference = [&] {
        FxRevbZUNT fx;
        powerOnAndSettle (fx, 2);
        return processChannels (fx, { left, right }, 5000);
    }();

    for (int blockSize : { 1, 7, 64, 813 })
    {
        for (bool inPlace : { false, true })
        {
            SCOPED_TRACE (testing::Message() << "blocks of " << blockSize << (inPlace ? ", in place" : ""));
            FxRevbZUNT fx;
            powerOnAndSettle (fx, 2);
            const auto out = processChannels (fx, { left, right }, blockSize, inPlace);
            EXPECT_EQ (out, reference);
        }
    }

    FxRevbZUNT fx;
    powerOnAndSettle (fx, 2);
    Channels in { left, right };
    float* pointers[2] = { in[0].data(), in[1].data() };
    testsupport::AllocationCounter allocations;
    for (int n : { 1000, 1, 513, 2000 })
    {
        ProcessBlock block { 2, n, pointers, pointers, pointers };
        fx.process (block);
    }
    EXPECT_EQ (allocations.count(), 0);
}

TEST (RoomBlocks, ResetClearsTheTapsAndTheReverbTail)
{
    // Nothing of the past survives a reset (a power switch): silence in is silence out at once,
    // and what follows sounds as from a block that never heard anything.
    const int length = 2000;
    const auto hit = testsupport::impulse (length);
    const auto later = testsupport::noise (6000, 9);
    for (bool stereo : { false, true })
    {
        SCOPED_TRACE (stereo ? "stereo instance" : "mono instance");
        const int channels = stereo ? 2 : 1;
        const auto make = [stereo]() -> std::unique_ptr<RoomControlBase> {
            if (stereo)
                return std::make_unique<FxRevbZUNT>();
            return std::make_unique<FxRevbRoomSmall>();
        };
        auto used = make(), fresh = make();
        powerOnAndSettle (*used, channels);
        powerOnAndSettle (*fresh, channels);
        processChannels (*used, Channels (size_t (channels), hit), 256);

        used->reset();
        const auto tail = processChannels (*used, Channels (size_t (channels), zeros (length)), 256);
        for (const auto& channel : tail)
            EXPECT_EQ (testsupport::peak (channel), 0.0);
        EXPECT_EQ (processChannels (*used, Channels (size_t (channels), later), 256),
                   processChannels (*fresh, Channels (size_t (channels), later), 256));
    }
}
