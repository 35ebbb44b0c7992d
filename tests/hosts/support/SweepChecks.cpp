/*
 * Turns the sweep's renders into test verdicts at one sample rate. The two block-size checks
 * render the same input through a fresh instance per block layout, so no filter memory or
 * parameter change carries over, and compare against a render in blocks of 512. The automation
 * check uses a single instance and judges its samples together with the recorded thread activity.
 */
#include "SweepChecks.h"

#include <gtest/gtest.h>

namespace hostsupport
{
namespace
{
// An absolute limit per sample, 100 dB below full scale.
constexpr float kSplitTolerance = 1e-5f;
constexpr int kReferenceBlock = 512;
// -60 dB: the default amp gives a guitar at half scale a loud output.
constexpr double kSilence = 1e-3;

Stereo renderFresh (const PluginFactory& factory, double rate, const Stereo& input, const std::vector<int>& sizes)
{
    auto plugin = factory (rate, kMaxBlock);
    if (plugin == nullptr)
    {
        // A function that returns a value cannot use ASSERT, so failure is reported here and an
        // empty render returned; the callers' size assertions then stop the test before
        // maxDifference would read past its end.
        ADD_FAILURE() << "the host could not create the plug-in at " << rate << " Hz";
        return {};
    }
    return render (*plugin, input, sizes);
}

void expectClean (const Stereo& s, const char* what)
{
    SCOPED_TRACE (what);
    const auto faults = findFaults (s);
    EXPECT_EQ (faults.nonFinite, 0);
    EXPECT_EQ (faults.subnormal, 0);
}
} // namespace

void checkRandomBlocks (const PluginFactory& factory, double rate)
{
    const auto sizes = randomBlockSizes (uint32_t (rate), 1000);
    // The input is exactly as long as the sizes add up to, so the list is gone through once
    // without starting again.
    const auto input = guitarInput (rate, totalLength (sizes));
    const auto reference = renderFresh (factory, rate, input, { kReferenceBlock });
    const auto split = renderFresh (factory, rate, input, sizes);
    ASSERT_EQ (split.size(), input.size());
    ASSERT_EQ (reference.size(), input.size());
    expectClean (reference, "fixed blocks");
    expectClean (split, "random blocks");
    EXPECT_GT (rms (reference), kSilence);
    EXPECT_LE (maxDifference (reference, split), kSplitTolerance);
}

void checkFixedBlocks (const PluginFactory& factory, double rate)
{
    // At 48000 Hz this is 19200 samples, so even blocks of 4096 run four times in full, with a
    // last one of 2816.
    const auto input = guitarInput (rate, size_t (rate * 0.4));
    const auto reference = renderFresh (factory, rate, input, { kReferenceBlock });
    ASSERT_EQ (reference.size(), input.size());
    for (int block : { 1, 2, 3, 17, 32, 128, 441, 1000, 2048, 4096 })
    {
        SCOPED_TRACE (block);
        const auto fixed = renderFresh (factory, rate, input, { block });
        ASSERT_EQ (fixed.size(), input.size());
        expectClean (fixed, "fixed blocks");
        EXPECT_LE (maxDifference (reference, fixed), kSplitTolerance);
    }
}

void checkAutomation (const PluginFactory& factory, double rate)
{
    auto plugin = factory (rate, kMaxBlock);
    ASSERT_NE (plugin, nullptr);
    const auto input = guitarInput (rate, size_t (rate * 0.5));
    const auto result = renderWithAutomation (*plugin, input, 7u);
    expectClean (result.output, "automated");
    // The random values may leave Master low, so any non-zero output passes here, unlike the
    // kSilence limit above.
    EXPECT_GT (rms (result.output), 0.0);
    EXPECT_EQ (result.changeBlocks.allocations, 0);
    EXPECT_EQ (result.plainBlocks.allocations, 0);
    if (lockWatchAvailable())
    {
        // Locks taken inside the plug-in: its format wrapper holds the processor's callback lock
        // around the block, and a JUCE parameter locks its listener list when the host changes
        // it; the processor itself locks nothing. The host's own locks are its business.
        const auto plain = result.plainBlocks.mutexesLockedFromFilesUnder (ZUNT_PLUGIN_FOLDER);
        // These are distinct mutexes over the whole render, not lock calls: a callback lock taken
        // in every block counts once. That allows 1 for plain blocks and 1 + 6 = 7 with changes,
        // both below the 16 that a record can list.
        const auto changes = result.changeBlocks.mutexesLockedFromFilesUnder (ZUNT_PLUGIN_FOLDER);
        EXPECT_GT (result.plainBlocks.locks, 0) << "the lock watch saw nothing";
        EXPECT_LE (plain, 1);
        EXPECT_LE (changes, 1 + kNumHostParameters);
    }
}
} // namespace hostsupport
