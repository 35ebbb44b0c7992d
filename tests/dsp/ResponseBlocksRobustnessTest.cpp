#include "FxHarness.h"
#include "SampleRateScope.h"
#include "TestSignals.h"

#include "framework/FxRegistry.h"
#include "framework/MultiChannelFx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace DSPLib;
using Channels = std::vector<std::vector<float>>;

// The cabinet blocks, the IR loader and tone matching against bad rates, bad samples and bad
// data: designs stay below Nyquist from 8000 Hz up, one NaN or infinite input sample is gone
// from the next block on, reset leaves no trace of what was played, and loadData takes any bytes.
namespace
{
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

using Settings = std::vector<std::pair<int32_t, float>>;

/** A unit impulse of tone matching's curve length, as bytes for loadData. */
std::vector<float> unitCurve()
{
    std::vector<float> curve (2048, 0.0f);
    curve[0] = 1.0f;
    return curve;
}

/** One way to set up a block: its id, what is loaded (id 0) and its parameters. */
struct BlockSetup
{
    const char* label;
    const char* id;
    Settings settings;
    std::vector<float> loaded;
};

const std::vector<float> kResponse = testsupport::noise (700, 5, 0.2f);

// Settings whose state is recursive (filters, glides, a delay, convolutions), each block's
// paths and every design that sits near the top of the band.
const std::vector<BlockSetup> kSetups {
    { "cab, no cabinet, centred", "zunt.cab", { { 3, 0.5f }, { 4, 0.5f }, { 5, 0.5f } }, {} },
    { "cab, chain 6", "zunt.cab", { { 0, 0.020f }, { 2, 1.0f } }, {} },
    { "cab, chain 3", "zunt.cab", { { 0, 0.017f }, { 3, 0.5f }, { 4, 0.5f } }, {} },
    { "combiner, cabinet path, chain 1", "zunt.CabAMCombine", { { 0, 0.015f }, { 7, 0.5f }, { 10, 1.0f } }, kResponse },
    { "combiner, response path, cuts on", "zunt.CabAMCombine",
      { { 11, 1.0f }, { 12, 0.7f }, { 13, 0.5f }, { 15, 0.99f }, { 17, 0.8f }, { 10, 1.0f }, { 8, 1.0f } }, kResponse },
    { "loader, cuts and delay", "zunt.IRLoader", { { 1, 0.7f }, { 3, 0.99f }, { 6, 0.5f }, { 5, 0.8f } }, kResponse },
    { "tone matching, matched", "zunt.toneMatching", { { 0, 0.4f }, { 6, 1.0f }, { 8, 1.0f } }, unitCurve() },
};

std::string nameOf (const BlockSetup& setup)
{
    std::string name;
    for (const char* c = setup.label; *c != '\0'; ++c)
        name += std::isalnum (static_cast<unsigned char> (*c)) ? *c : '_';
    return name;
}

/** Two channels through MultiChannelFx at a rate, the data loaded and the settings applied, on
    and settled. */
std::unique_ptr<MultiChannelFx> make (const BlockSetup& setup, float rate, const Settings& extra = {})
{
    auto fx = std::make_unique<MultiChannelFx> (setup.id);
    fx->setNumChannels (2);
    fx->setSampleRate (rate);
    if (! setup.loaded.empty())
    {
        EXPECT_TRUE (fx->loadData (0, setup.loaded.data(), int32_t (setup.loaded.size() * sizeof (float))));
    }
    for (const auto& [index, value] : setup.settings)
        fx->setParameter (index, value);
    for (const auto& [index, value] : extra)
        fx->setParameter (index, value);
    testsupport::powerOnAndSettle (*fx, 2);
    return fx;
}

Channels stereoNoise (int length, uint32_t seed) { return { testsupport::noise (length, seed), testsupport::noise (length, seed + 1) }; }

class ResponseBlockRobustness : public ::testing::TestWithParam<BlockSetup>
{
protected:
    testsupport::SampleRateScope rate { 48000.0f };
};
} // namespace

TEST_P (ResponseBlockRobustness, StaysFiniteAndBoundedAtEveryRateFrom8000To192000)
{
    for (float sampleRate : { 8000.0f, 11025.0f, 22050.0f, 32000.0f, 44100.0f, 48000.0f, 88200.0f, 96000.0f, 176400.0f, 192000.0f })
    {
        SCOPED_TRACE (sampleRate);
        auto fx = make (GetParam(), sampleRate);
        const auto out = testsupport::processChannels (*fx, stereoNoise (int (sampleRate / 4.0f), 7), 256);
        for (const auto& channel : out)
        {
            ASSERT_TRUE (testsupport::allFinite (channel));
            EXPECT_LT (testsupport::peak (channel), 64.0);
        }
    }
}

// One bad sample in the middle of a block: from the next block on the output is what it would
// have been had the sample been silence and the block been reset right after it.
TEST_P (ResponseBlockRobustness, OneNonFiniteInputSampleIsGoneFromTheNextBlockOn)
{
    constexpr int kBlock = 256;
    for (float bad : { kNaN, kInf, -kInf })
    {
        SCOPED_TRACE (bad);
        auto hit = make (GetParam(), 48000.0f);
        auto reference = make (GetParam(), 48000.0f);
        auto input = stereoNoise (20 * kBlock, 9);
        auto clean = input;
        for (size_t c = 0; c < 2; ++c) // both channels, so every instance of a per-channel class is hit
        {
            input[c][size_t (4 * kBlock + 10)] = bad;
            clean[c][size_t (4 * kBlock + 10)] = 0.0f;
        }

        const auto part = [] (const Channels& x, int from, int to) {
            Channels result;
            for (const auto& channel : x)
                result.emplace_back (channel.begin() + from, channel.begin() + to);
            return result;
        };
        testsupport::processChannels (*hit, part (input, 0, 5 * kBlock), kBlock);
        testsupport::processChannels (*reference, part (clean, 0, 5 * kBlock), kBlock);
        // The cabinet block and the loader take a bad sample as 0 (their convolution and delay
        // states could not be cleared in time); the others reset once their state turned.
        const std::string id = GetParam().id;
        if (id != "zunt.cab" && id != "zunt.IRLoader")
            reference->reset();
        const auto after = testsupport::processChannels (*hit, part (input, 5 * kBlock, 20 * kBlock), kBlock);
        const auto expected = testsupport::processChannels (*reference, part (clean, 5 * kBlock, 20 * kBlock), kBlock);
        for (const auto& channel : after)
            ASSERT_TRUE (testsupport::allFinite (channel));
        EXPECT_EQ (after, expected);
    }
}

// After reset the block sounds exactly like one that was switched on with the same settings and
// played only silence: no convolution or delay tail, no filter state, no glide under way. (The
// cabinet block's built-in responses keep their history: CabSim has no reset, so these setups
// leave CabSim off.)
TEST_P (ResponseBlockRobustness, ResetLeavesNoTraceOfWhatWasPlayed)
{
    const BlockSetup& setup = GetParam();
    // Parameters that glide (level, position, pre-delay), changed just before reset.
    const Settings moved = std::string (setup.id) == "zunt.IRLoader"      ? Settings { { 6, 0.9f } }
                           : std::string (setup.id) == "zunt.toneMatching" ? Settings { { 5, 0.8f } }
                                                                           : Settings { { 2, 0.9f }, { 3, 0.2f } };
    auto played = make (setup, 48000.0f);
    testsupport::processChannels (*played, stereoNoise (4096, 11), 256);
    for (const auto& [index, value] : moved)
        played->setParameter (index, value);
    testsupport::processChannels (*played, stereoNoise (128, 12), 64); // the glides under way
    played->reset();

    auto fresh = make (setup, 48000.0f, moved);
    const auto probe = stereoNoise (4096, 13);
    EXPECT_EQ (testsupport::processChannels (*played, probe, 64), testsupport::processChannels (*fresh, probe, 64));
}

INSTANTIATE_TEST_SUITE_P (Setups, ResponseBlockRobustness, ::testing::ValuesIn (kSetups),
                          [] (const auto& info) { return nameOf (info.param); });

// The microphone's "C 414B" puts a peak at 6500 Hz, above Nyquist at 8000 and 11025 Hz.
TEST (ResponseBlockRobustness, TheC414BStaysFiniteAt8000And11025Hz)
{
    for (float sampleRate : { 8000.0f, 11025.0f })
        for (const char* id : { "zunt.cab", "zunt.CabAMCombine" })
        {
            SCOPED_TRACE (testing::Message() << id << " at " << sampleRate);
            testsupport::SampleRateScope rate { sampleRate };
            auto fx = make ({ "C 414B", id, { { 1, 1.0f } }, {} }, sampleRate);
            const auto out = testsupport::processChannels (*fx, stereoNoise (4000, 14), 256);
            EXPECT_TRUE (testsupport::allFinite (out[0]));
            EXPECT_LT (testsupport::peak (out[0]), 64.0);
        }
}

namespace
{
/** Every id whose class loads data, with the size of a block it accepts. */
struct Loader
{
    const char* id;
    int32_t acceptedBytes;
};

class AnyBytes : public ::testing::TestWithParam<Loader>
{
};

std::vector<unsigned char> randomBytes (size_t n, uint32_t seed)
{
    std::mt19937 generator (seed);
    std::vector<unsigned char> bytes (n);
    for (auto& b : bytes)
        b = static_cast<unsigned char> (generator() & 0xff);
    return bytes;
}

std::vector<unsigned char> asBytes (const std::vector<float>& samples)
{
    std::vector<unsigned char> bytes (samples.size() * sizeof (float));
    std::memcpy (bytes.data(), samples.data(), bytes.size());
    return bytes;
}
} // namespace

TEST_P (AnyBytes, GarbageIsRefusedAndChangesNothing)
{
    testsupport::SampleRateScope rate { 48000.0f };
    MultiChannelFx fx (GetParam().id);
    fx.setNumChannels (2);
    fx.powerOn (true);
    const int32_t floats = GetParam().acceptedBytes / 4;
    const auto good = testsupport::noise (floats, 15, 0.3f);
    ASSERT_TRUE (fx.loadData (0, good.data(), GetParam().acceptedBytes));
    const int32_t heldBytes = fx.loadedDataSize (0);

    auto withSample = [&] (size_t at, float value) {
        auto samples = good;
        samples[at] = value;
        return asBytes (samples);
    };
    auto cut = asBytes (good);
    cut.pop_back();
    struct Case
    {
        const char* label;
        std::vector<unsigned char> bytes;
    };
    const Case cases[] = {
        { "random bytes", randomBytes (size_t (GetParam().acceptedBytes), 16) },
        { "more random bytes", randomBytes (size_t (GetParam().acceptedBytes), 17) },
        { "a NaN", withSample (size_t (floats / 2), kNaN) },
        { "an infinity", withSample (0, -kInf) },
        { "a sample no response has", withSample (size_t (floats - 1), 2.0e38f) },
        { "one byte short", cut },
        { "three bytes", randomBytes (3, 18) },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE (c.label);
        for (int32_t id = 0; id < 4; ++id)
            EXPECT_FALSE (fx.loadData (id, c.bytes.data(), int32_t (c.bytes.size()))) << "id " << id;
        EXPECT_EQ (fx.loadedDataSize (0), heldBytes);
    }
    EXPECT_FALSE (fx.loadData (0, nullptr, GetParam().acceptedBytes));
    EXPECT_FALSE (fx.loadData (0, good.data(), -4));

    std::vector<unsigned char> back (static_cast<size_t> (heldBytes));
    ASSERT_TRUE (fx.readLoadedData (0, back.data(), heldBytes));
    const auto out = testsupport::processStereo (fx, testsupport::noise (2048, 19), testsupport::noise (2048, 20), 256);
    EXPECT_TRUE (testsupport::allFinite (out[0]));
    EXPECT_TRUE (testsupport::allFinite (out[1]));
}

INSTANTIATE_TEST_SUITE_P (Loaders, AnyBytes,
                          ::testing::Values (Loader { "zunt.IRLoader", 2048 }, Loader { "zunt.CabAMCombine", 2048 },
                                             Loader { "zunt.toneMatching", 8192 }, Loader { "zunt.combineFIR", 2048 }),
                          [] (const auto& info) {
                              std::string name;
                              for (const char* c = info.param.id; *c != '\0'; ++c)
                                  name += std::isalnum (static_cast<unsigned char> (*c)) ? *c : '_';
                              return name;
                          });
