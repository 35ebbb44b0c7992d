// Every registered class, checked by the same walk the moment it registers: bad parameter values,
// non-finite input, every rate, silence after sound, any block size, and an audio thread that
// neither allocates nor locks.

#include "AllocationCounter.h"
#include "LockCounter.h"
#include "TestSignals.h"

#include "framework/FlushDenormals.h"
#include "framework/FxRegistry.h"
#include "framework/MultiChannelFx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>

using namespace DSPLib;

namespace
{
constexpr float kWalkRates[] = { 8000.0f, 11025.0f, 22050.0f, 32000.0f, 44100.0f, 48000.0f, 88200.0f, 96000.0f, 176400.0f, 192000.0f };

// Besides NaN and the infinities, these are finite values just outside 0 to 1 and very large ones,
// so both refusal and range limiting are exercised.
const float kBadValues[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(), -1.0f, 2.0f, 1e30f, -1e30f };

// Table rows with a null factory have no class to build and are left out; every other id becomes
// one instance of the whole suite.
std::vector<std::string> builtIds()
{
    std::vector<std::string> ids;
    for (const auto& row : FxRegistry::getTypeTable())
        if (row.factory != nullptr)
            ids.push_back (row.id);
    return ids;
}

/** One effect as the engine holds it: two channels through the wrapper, switched on and settled,
    fed block by block from a pair of test signals. */
class Rig
{
public:
    // Channels and rate are set before the power goes on. The defaults are recorded before any
    // write, so tests can put each parameter back. Rendering in the constructor is possible
    // because rate and seed are initialised before its body runs.
    Rig (const std::string& id, float rate) : fx (id), rate (rate)
    {
        fx.setNumChannels (2);
        fx.setSampleRate (rate);
        fx.updateSampleRate();
        for (int32_t i = 0; i < fx.getNumParameters(); ++i)
            defaults.push_back (fx.getParameter (i));
        fx.powerOn (true);
        render (samples (0.05), 256); // the switch and its fades are over
    }

    // Never less than one sample, even for very short times. At 11025 Hz, 0.05 s is 551.25 and
    // gives 551.
    int samples (double seconds) const { return std::max (1, int (std::lround (seconds * rate))); }

    /** Noise (or a given signal) in both channels, out of place, in blocks of blockSize. */
    std::vector<std::vector<float>> render (int length, int blockSize, float amplitude = 0.3f)
    {
        // The seed advances with each call, so successive renders get fresh noise, yet two rigs
        // with the same call history receive identical input. The block size test depends on that.
        return renderSignal (testsupport::noise (length, seed++, amplitude), blockSize);
    }

    std::vector<std::vector<float>> renderSignal (std::vector<float> left, int blockSize)
    {
        // The right channel is the left one reversed, so the two differ and a mix-up between
        // channels can show in the output.
        std::vector<float> right (left);
        std::reverse (right.begin(), right.end());
        return renderBlocks ({ left, right }, [blockSize] { return blockSize; });
    }

    // Takes the input by value, so the caller's signal stays as it was whatever happens to the
    // buffers. A size of 0 sends an empty block and asks again, so nextSize must return a positive
    // size eventually or the loop does not end. The last block is cut to what is left.
    template <typename NextSize>
    std::vector<std::vector<float>> renderBlocks (std::vector<std::vector<float>> in, NextSize&& nextSize)
    {
        const size_t length = in[0].size();
        std::vector<std::vector<float>> out (2, std::vector<float> (length));
        for (size_t start = 0; start < length;)
        {
            const int n = int (std::min (size_t (nextSize()), length - start));
            float* inPtr[2] = { in[0].data() + start, in[1].data() + start };
            float* outPtr[2] = { out[0].data() + start, out[1].data() + start };
            // The auxiliary input points at the same samples as the main input.
            float* auxPtr[2] = { inPtr[0], inPtr[1] };
            ProcessBlock block { 2, n, inPtr, outPtr, auxPtr };
            fx.process (block);
            start += size_t (n);
        }
        return out;
    }

    MultiChannelFx fx;
    const float rate;
    std::vector<float> defaults;
    uint32_t seed = 7;
};

bool allFinite (const std::vector<std::vector<float>>& channels)
{
    for (const auto& channel : channels)
        if (! testsupport::allFinite (channel))
            return false;
    return true;
}

/** Finite from 50 ms on: what follows a disturbance once the class has had time to clear it. */
bool finiteAfter50ms (Rig& rig)
{
    // The first 50 ms are rendered and their output ignored; only the following 20 ms are judged.
    // Noise keeps running throughout, so recovery is tested with signal present.
    rig.render (rig.samples (0.05), 128);
    return allFinite (rig.render (rig.samples (0.02), 128));
}

class RegistryWalk : public ::testing::TestWithParam<std::string>
{
};
} // namespace

TEST_P (RegistryWalk, EveryParameterSurvivesBadValuesAndRecoversAtItsDefault)
{
    for (float rate : { 8000.0f, 44100.0f, 192000.0f })
    {
        // One rig serves all parameters at a rate, so damage left by one parameter would reach the
        // next. The ASSERT after the return to the default stops the test at the first that does
        // not recover.
        Rig rig (GetParam(), rate);
        for (int32_t index = 0; index < rig.fx.getNumParameters(); ++index)
        {
            SCOPED_TRACE (testing::Message() << "rate " << rate << ", parameter " << index);
            for (float bad : kBadValues)
            {
                rig.fx.setParameter (index, bad);
                // The block lets the bad value take effect. Its output may be anything and is not
                // checked; only the stored value must not be NaN.
                const auto out = rig.render (128, 128);
                EXPECT_FALSE (std::isnan (rig.fx.getParameter (index))) << "NaN is refused";
                (void) out;
            }
            rig.fx.setParameter (index, rig.defaults[size_t (index)]);
            ASSERT_TRUE (finiteAfter50ms (rig)) << "finite again at the default";
        }
    }
}

TEST_P (RegistryWalk, ARateChangeKeepsThePlayersSettings)
{
    Rig rig (GetParam(), 44100.0f);
    for (int32_t index = 0; index < rig.fx.getNumParameters(); ++index)
        rig.fx.setParameter (index, 0.37f); // held to each row's range
    rig.render (256, 128);
    std::vector<float> settings;
    // Settings are read back after the write because a row may hold 0.37 to its own range. Later
    // comparisons use what was stored, not 0.37 itself.
    for (int32_t index = 0; index < rig.fx.getNumParameters(); ++index)
        settings.push_back (rig.fx.getParameter (index));

    // One step up from 44100 Hz and then one down. Equality is exact, so a setting may not drift
    // by being converted through the rate.
    for (float rate : { 96000.0f, 22050.0f })
    {
        rig.fx.setSampleRate (rate);
        rig.fx.updateSampleRate();
        rig.render (256, 128);
        for (int32_t index = 0; index < rig.fx.getNumParameters(); ++index)
        {
            EXPECT_EQ (rig.fx.getParameter (index), settings[size_t (index)]) << "rate " << rate << ", parameter " << index;
        }
    }
}

TEST_P (RegistryWalk, OneNonFiniteInputSampleClearsWithin50msAtEveryRate)
{
    for (float rate : kWalkRates)
    {
        for (float poison : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
        {
            SCOPED_TRACE (testing::Message() << "rate " << rate << ", input " << poison);
            // A new rig for each rate and value keeps one fault from hiding or causing another.
            Rig rig (GetParam(), rate);
            ASSERT_TRUE (allFinite (rig.render (rig.samples (0.05), 128))) << "finite before the fault";
            auto signal = testsupport::noise (rig.samples (0.01), 3, 0.3f);
            // The reversed right channel carries the bad value as well, near its middle: of 80
            // samples at 8000 Hz, index 40 on the left and 39 on the right. The 50 ms allowance
            // starts after this whole 10 ms burst.
            signal[signal.size() / 2] = poison;
            rig.renderSignal (signal, 128);
            ASSERT_TRUE (finiteAfter50ms (rig));
        }
    }
}

TEST_P (RegistryWalk, TenSecondsOfSilenceAfterSoundHoldNoSubnormals)
{
    // Must be in place before any processing, since the flush mode applies to arithmetic done
    // while it is in force. Decaying recursive state is what would otherwise reach the subnormal
    // range.
    ScopedFlushDenormals flush;
    Rig rig (GetParam(), 44100.0f);
    rig.renderSignal (testsupport::pluckedNote (110.0, 44100.0, rig.samples (1.0)), 128);
    const auto silence = rig.renderSignal (std::vector<float> (size_t (rig.samples (10.0))), 128);
    for (const auto& channel : silence)
        for (float sample : channel)
            ASSERT_NE (std::fpclassify (sample), FP_SUBNORMAL);
}

TEST_P (RegistryWalk, RandomBlockSizesEqualFixedBlocks)
{
    Rig fixed (GetParam(), 48000.0f);
    Rig random (GetParam(), 48000.0f);
    // Settle both alike, then the same signal in different block sizes.
    fixed.render (fixed.samples (0.5), 64);
    // Both rigs have made the same calls so far, so their noise seeds agree and they reach this
    // point in the same state.
    random.render (random.samples (0.5), 64);
    const auto signal = testsupport::noise (fixed.samples (1.0), 99, 0.3f);
    std::mt19937 sizes (1234);
    // Both ends are included, so empty blocks occur too and must leave the state unchanged. The
    // generator's fixed seed makes the sequence of sizes repeatable.
    std::uniform_int_distribution<int> size (0, 4096);
    const auto a = fixed.renderSignal (signal, 128);
    // The right channel is reversed here by hand to match what renderSignal builds for the fixed
    // rig.
    const auto b = random.renderBlocks ({ signal, std::vector<float> (signal.rbegin(), signal.rend()) },
                                        [&] { return size (sizes); });
    for (size_t c = 0; c < 2; ++c)
        for (size_t i = 0; i < a[c].size(); ++i)
            ASSERT_NEAR (a[c][i], b[c][i], 1e-5) << "channel " << c << ", sample " << i;
}

TEST_P (RegistryWalk, ProcessAndSetParameterNeitherAllocateNorLock)
{
    Rig rig (GetParam(), 48000.0f);
    std::vector<std::vector<float>> in (2, testsupport::noise (4096, 5, 0.3f));
    std::vector<std::vector<float>> out (2, std::vector<float> (4096));
    float* inPtr[2] = { in[0].data(), in[1].data() };
    float* outPtr[2] = { out[0].data(), out[1].data() };

    // The rig and all buffers are created before the counters, so their allocations are not part
    // of the count. Inside the loop a trace message would itself allocate.
    testsupport::AllocationCounter allocations;
    testsupport::LockCounter locks;
    for (int32_t index = 0; index < rig.fx.getNumParameters(); ++index)
    {
        // The default comes last, so each parameter is restored before the next one is walked.
        for (float value : { 0.0f, 0.001f, 0.5f, 1.0f, rig.defaults[size_t (index)] })
        {
            rig.fx.setParameter (index, value);
            for (int n : { 1, 64, 512, 4096 })
            {
                ProcessBlock block { 2, n, inPtr, outPtr, inPtr };
                rig.fx.process (block);
            }
        }
    }
    EXPECT_EQ (allocations.count(), 0);
    // Where locks cannot be counted, only the allocation check applies.
    if (testsupport::lockCountingAvailable())
    {
        EXPECT_EQ (locks.count(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P (Built, RegistryWalk, ::testing::ValuesIn (builtIds()),
                          [] (const auto& info) {
                              // Test names may hold only letters, digits and underscores, so an id
                              // like zunt.cab becomes zunt_cab. Two ids differing only in
                              // punctuation would collide. The cast matters because isalnum is
                              // undefined for negative char values.
                              std::string name;
                              for (char c : info.param)
                                  name += std::isalnum (static_cast<unsigned char> (c)) ? c : '_';
                              return name;
                          });
