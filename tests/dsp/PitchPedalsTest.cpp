// The pitch pedals and the octaver through the registry: the pedal at rest passes the input, the
// intervals and levels of both branches, the kept pitch of mode 10, short blocks that never hold
// stale audio, a power cycle that forgets what the shifter held, the octaver's voices and levels.

#include "AllocationCounter.h"
#include "FxHarness.h"
#include "SampleRateScope.h"
#include "SettledFx.h"
#include "TestSignals.h"
#include "ToneFrequency.h"

#include "effects/pitch/PitchPedal.h"
#include "framework/FxRegistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace DSPLib;

namespace
{
using Settings = testsupport::FxSettings;

/** The second half of a signal, past the shifter's latency and the pedal's glide. */
std::vector<float> secondHalf (const std::vector<float>& s)
{
    return { s.begin() + long (s.size() / 2), s.end() };
}

// The second model's indices: mode 0, level 1, pedal 2, branch 3.
constexpr int32_t kLiveMode = 0, kLivePedal = 2, kLiveBranch = 3;
// The first model's: mode 0, level 1, branch 2, pedal 3.
constexpr int32_t kMode = 0, kBranch = 2, kPedal = 3;
} // namespace

TEST (PitchPedals, TheLevelLawHasItsPublishedFigures)
{
    EXPECT_FLOAT_EQ (PitchPedal::levelFor (0.0f), 0.1f);
    EXPECT_FLOAT_EQ (PitchPedal::levelFor (0.5f), 0.36661795f);
    EXPECT_NEAR (PitchPedal::levelFor (1.0f), 0.99893, 1e-5);
}

TEST (PitchPedals, TheWhammyBranchWithThePedalAtRestPassesTheInputBitForBit)
{
    // The second model's defaults leave the pedal at rest; the branch switch at 0 picks the whammy branch.
    auto fx = testsupport::makeSettledFx ("LIVE.DigitechWhammy", 48000.0f, { { kLiveBranch, 0.0f } });
    const auto input = testsupport::noise (48000, 21, 0.5f);
    EXPECT_EQ (testsupport::processMono (*fx, input, 128), input);
}

TEST (PitchPedals, IntervalsAndLevelsOfBothBranches)
{
    // 220 Hz in; the pitch after the latency and the glide, and the level (0.36661795 at the
    // default 0.5) of the shifted signal alone (whammy branch) or against the dry (harmony branch,
    // where the dry's share 1 − level is taken out before the frequency is read).
    struct Case
    {
        const char* id;
        Settings settings;
        double expectedHz;
        bool harmony;
    };
    const Case cases[] = {
        { "LIVE.DigitechWhammy", { { kLiveMode, 0.1f }, { kLivePedal, 1.0f }, { kLiveBranch, 0.0f } }, 440.0, false },
        { "LIVE.DigitechWhammy", { { kLiveMode, 0.2f }, { kLivePedal, 1.0f }, { kLiveBranch, 0.0f } }, 220.0 * std::exp2 (7.0 / 12.0), false },
        { "Whammy", { { kMode, 0.7f }, { kPedal, 1.0f }, { kBranch, 0.0f } }, 110.0, false },
        // Mode 10 of the second model bends −3p octaves: a third of the way is an octave down.
        { "LIVE.DigitechWhammy", { { kLiveMode, 1.0f }, { kLivePedal, 1.0f / 3.0f }, { kLiveBranch, 0.0f } }, 110.0, false },
        // Harmony mode 3 glides from a fifth to a major seventh: 4p + 7 semitones.
        { "Whammy", { { kMode, 0.3f }, { kPedal, 0.5f }, { kBranch, 1.0f } }, 220.0 * std::exp2 (9.0 / 12.0), true },
        // The switch at 0.7 reads "Harmony" but runs the whammy branch.
        { "LIVE.DigitechWhammy", { { kLiveMode, 0.1f }, { kLivePedal, 1.0f }, { kLiveBranch, 0.7f } }, 440.0, false },
    };
    const float rate = 48000.0f;
    const auto input = testsupport::sine (220.0, rate, int (rate) * 2, 0.5);
    for (const Case& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.id << " " << c.expectedHz);
        auto fx = testsupport::makeSettledFx (c.id, rate, c.settings);
        auto out = secondHalf (testsupport::processMono (*fx, input, 128));
        const auto dry = secondHalf (input);
        const double level = 0.36661795;
        if (c.harmony)
            for (size_t i = 0; i < out.size(); ++i)
                out[i] -= float ((1.0 - level) * dry[i]);
        EXPECT_NEAR (testsupport::zeroCrossingFrequency (out, rate), c.expectedHz, c.expectedHz * 0.01);
        EXPECT_NEAR (testsupport::toDb (testsupport::rms (out) / (level * testsupport::rms (dry))), 0.0, 1.0);
    }
    auto fx = testsupport::makeSettledFx ("LIVE.DigitechWhammy", rate, { { kLiveBranch, 0.7f } });
    EXPECT_EQ (fx->getParameterText (kLiveBranch), L"Harmony");
    fx->setParameter (kLiveBranch, 0.49f);
    EXPECT_EQ (fx->getParameterText (kLiveBranch), L"Shifter");
}

TEST (PitchPedals, ModeTenOfTheFirstModelKeepsThePitchThePedalLeft)
{
    const float rate = 48000.0f;
    const auto input = testsupport::sine (220.0, rate, int (rate) * 2, 0.5);
    auto fx = testsupport::makeSettledFx ("Whammy", rate, { { kMode, 0.1f }, { kPedal, 1.0f }, { kBranch, 0.0f } });
    testsupport::processMono (*fx, input, 128); // an octave up, glided all the way
    fx->setParameter (kMode, 1.0f);
    fx->setParameter (kPedal, 0.3f);
    const auto out = secondHalf (testsupport::processMono (*fx, input, 128));
    EXPECT_NEAR (testsupport::zeroCrossingFrequency (out, rate), 440.0, 4.4);
}

TEST (PitchPedals, ShortBlocksHoldNeitherStaleNorRepeatedAudio)
{
    // In 16-sample blocks the shifter often delivers less than asked: what it has not delivered
    // is silence in the whammy branch, never the output buffer's old contents or a repeat.
    const float rate = 44100.0f;
    auto fx = testsupport::makeSettledFx ("LIVE.DigitechWhammy", rate, { { kLiveMode, 0.1f }, { kLivePedal, 1.0f }, { kLiveBranch, 0.0f } });
    const int block = 16;
    const auto input = testsupport::sine (330.0, rate, int (rate), 0.5);
    std::vector<float> out (input.size());
    std::vector<float> in (input);
    int silentBlocks = 0;
    for (size_t start = 0; start + block <= input.size(); start += block)
    {
        std::fill (out.begin() + long (start), out.begin() + long (start) + block, 7.0f);
        float* inPtr = in.data() + start;
        float* outPtr = out.data() + start;
        ProcessBlock b { 1, block, &inPtr, &outPtr, &inPtr };
        fx->process (b);
        bool silent = true;
        for (int i = 0; i < block; ++i)
        {
            ASSERT_NE (out[start + size_t (i)], 7.0f) << start + size_t (i);
            silent = silent && out[start + size_t (i)] == 0.0f;
        }
        silentBlocks += silent ? 1 : 0;
        if (! silent && start >= size_t (block))
        {
            ASSERT_FALSE (std::equal (out.begin() + long (start), out.begin() + long (start) + block,
                                      out.begin() + long (start) - block)) << start;
        }
    }
    EXPECT_GT (silentBlocks, 0);                          // the latency is silence, not the input
    EXPECT_LT (silentBlocks, int (input.size()) / block / 4); // and the rest is the shifted tone
    EXPECT_NEAR (testsupport::zeroCrossingFrequency (out, rate, out.size() / 2), 660.0, 6.6);
}

TEST (PitchPedals, APowerCycleForgetsWhatTheShifterHeld)
{
    const float rate = 48000.0f;
    for (const char* id : { "Whammy", "LIVE.DigitechWhammy", "LIVE.Octaver" })
    {
        SCOPED_TRACE (id);
        testsupport::SampleRateScope scope (rate);
        std::unique_ptr<IFxCommon> fx (FxRegistry::createFx (id));
        if (std::string (id) == "LIVE.DigitechWhammy")
            fx->setParameter (kLivePedal, 1.0f);
        testsupport::powerOnAndSettle (*fx, 1);
        testsupport::processMono (*fx, testsupport::sine (200.0, rate, 4800, 0.8), 256);
        fx->powerOn (false);
        testsupport::processMono (*fx, std::vector<float> (4800), 256);
        testsupport::powerOnAndSettle (*fx, 1);
        EXPECT_EQ (testsupport::peak (testsupport::processMono (*fx, std::vector<float> (48000), 256)), 0.0);
    }
}

TEST (PitchPedals, AGlidingPedalNeverAllocates)
{
    auto fx = testsupport::makeSettledFx ("LIVE.DigitechWhammy", 96000.0f, { { kLiveMode, 0.0f }, { kLiveBranch, 0.0f } });
    const auto input = testsupport::noise (96000, 8, 0.4f);
    std::vector<float> in (input), out (input.size());
    testsupport::AllocationCounter allocations;
    for (size_t start = 0, k = 0; start + 512 <= input.size(); start += 512, ++k)
    {
        // Up and down the whole range of every mode, both branches.
        fx->setParameter (kLivePedal, float ((k * 37) % 11) / 10.0f);
        fx->setParameter (kLiveMode, float (k % 11) / 10.0f);
        fx->setParameter (kLiveBranch, (k / 20) % 2 == 0 ? 0.0f : 1.0f);
        float* inPtr = in.data() + start;
        float* outPtr = out.data() + start;
        ProcessBlock b { 1, 512, &inPtr, &outPtr, &inPtr };
        fx->process (b);
    }
    EXPECT_EQ (allocations.count(), 0);
    EXPECT_TRUE (testsupport::allFinite (out));
}

TEST (Octaver, LevelsRiseToTheirTaperAndTheVoicesSitAnOctaveEitherSide)
{
    const float rate = 48000.0f;
    const auto input = testsupport::sine (220.0, rate, int (rate) * 2, 0.5);
    struct Case
    {
        Settings settings;
        double expectedHz;
    };
    const Case cases[] = { { { { 0, 0.0f }, { 2, 0.0f } }, 110.0 }, { { { 0, 0.0f }, { 1, 0.0f } }, 440.0 } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE (c.expectedHz);
        auto fx = testsupport::makeSettledFx ("LIVE.Octaver", rate, c.settings);
        const auto out = secondHalf (testsupport::processMono (*fx, input, 128));
        EXPECT_NEAR (testsupport::zeroCrossingFrequency (out, rate), c.expectedHz, c.expectedHz * 0.01);
    }
    // The dry level starts at 0 and rises to the taper's 0.2962421 at 0.5.
    testsupport::SampleRateScope scope (rate);
    std::unique_ptr<IFxCommon> fx (FxRegistry::createFx ("LIVE.Octaver"));
    fx->setParameter (1, 0.0f);
    fx->setParameter (2, 0.0f);
    fx->powerOn (true);
    const auto ones = testsupport::constant (48000, 1.0f);
    const auto out = testsupport::processMono (*fx, ones, 256);
    EXPECT_LT (out[2048], 0.2962421f * 0.99f);
    // The per-sample smoother settles within its float rounding of the target.
    EXPECT_NEAR (out.back(), 0.2962421f, 5e-5f);
}
