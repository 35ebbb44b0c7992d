/*
 * Checks the stereo reverb core `revmodel` and its `CombFilter` by feeding them impulses, noise
 * and silence and comparing the output sample by sample. Apart from the tests that probe an
 * unsized core, each one calls setBufferLengths first, because the delay lines have no length
 * until then. Two helpers, runStereo and runLeft, carry whole signals through processReplace.
 * State stays in the core between calls, so many tests run one core several times, or run two
 * cores through the same history and demand exactly equal output.
 */
#include "TestSignals.h"

#include "framework/revmodel.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

using namespace DSPLib;
using testsupport::firstNonZero;

namespace
{
using Lengths = std::array<int32_t, revmodel::kNumCombs + revmodel::kNumAllpasses>;

/** Combs 1..8, then all-passes 1..4, of one channel. */
Lengths lengthsOf (const revmodel& core, int channel)
{
    Lengths lengths {};
    for (int i = 0; i < revmodel::kNumCombs; ++i)
        lengths[size_t (i)] = core.getCombLength (channel, i);
    // All-pass lengths go in after the eight combs, so all-pass 0 lands at index 8, in the order
    // the expected rows list them.
    for (int i = 0; i < revmodel::kNumAllpasses; ++i)
        lengths[size_t (revmodel::kNumCombs + i)] = core.getAllpassLength (channel, i);
    return lengths;
}

/** Runs a stereo signal through processReplace in one call (in place when asked). */
std::array<std::vector<float>, 2> runStereo (revmodel& core, std::vector<float> left, std::vector<float> right,
                                             bool inPlace = false)
{
    // The inputs arrive by value, so an in-place run overwrites only these copies and the caller
    // can use its signal again.
    std::array<std::vector<float>, 2> out { std::vector<float> (left.size()), std::vector<float> (right.size()) };
    float* in[2] = { left.data(), right.data() };
    float* outPtr[2] = { out[0].data(), out[1].data() };
    // The frame count comes from the left signal alone, so the right one must be at least as long.
    core.processReplace (in, inPlace ? in : outPtr, 2, int32_t (left.size()));
    // After an in-place run the result is in left and right, while out still holds its initial
    // zeros.
    if (inPlace)
        return { left, right };
    return out;
}

// Runs a mono signal with a channel count of 1, so the pointer arrays need only one entry.
std::vector<float> runLeft (revmodel& core, std::vector<float> input)
{
    std::vector<float> out (input.size());
    float* in[1] = { input.data() };
    float* outPtr[1] = { out.data() };
    core.processReplace (in, outPtr, 1, int32_t (input.size()));
    return out;
}
} // namespace

TEST (Revmodel, LineLengthsFollowTheRate)
{
    struct Row
    {
        int32_t rate;
        Lengths left, right;
    };
    // The right lines are longer than the left ones at every rate: comb 1 differs by 46 samples at
    // 44100 Hz, 50 at 48000 Hz and 100 at 96000 Hz.
    const Row rows[] = {
        { 44100,
          { 1116, 1188, 1276, 1356, 1422, 1490, 1556, 1615, 556, 440, 340, 223 },
          { 1162, 1240, 1322, 1401, 1468, 1536, 1602, 1662, 602, 486, 385, 270 } },
        { 48000,
          { 1214, 1293, 1388, 1475, 1547, 1621, 1693, 1758, 605, 478, 370, 243 },
          { 1264, 1349, 1438, 1525, 1597, 1671, 1743, 1808, 655, 528, 420, 293 } },
        // 96000 Hz fills the storage; higher rates are held to the 96000 Hz lengths.
        { 96000,
          { 2429, 2586, 2777, 2951, 3095, 3243, 3387, 3517, 1210, 957, 740, 487 },
          { 2529, 2699, 2877, 3051, 3195, 3343, 3487, 3617, 1310, 1057, 840, 587 } },
        { 192000,
          { 2429, 2586, 2777, 2951, 3095, 3243, 3387, 3517, 1210, 957, 740, 487 },
          { 2529, 2699, 2877, 3051, 3195, 3343, 3487, 3617, 1310, 1057, 840, 587 } },
    };

    // One core goes through all the rates, so each resize after the first meets lines that still
    // hold noise from the rate before.
    revmodel core;
    EXPECT_EQ (lengthsOf (core, 0), Lengths {});
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.rate);
        core.setBufferLengths (row.rate);
        EXPECT_EQ (lengthsOf (core, 0), row.left);
        EXPECT_EQ (lengthsOf (core, 1), row.right);
        // 20000 samples are over five times the longest line, 3617, so every line wraps at each
        // rate and a bad length has the chance to show up as a non-finite value.
        const auto out = runStereo (core, testsupport::noise (20000, 1), testsupport::noise (20000, 2));
        EXPECT_TRUE (testsupport::allFinite (out[0]) && testsupport::allFinite (out[1]));
    }
}

TEST (Revmodel, ImpulseFirstArrivesFromCombOne)
{
    revmodel core;
    core.setBufferLengths (44100);
    const auto out = runStereo (core, testsupport::impulse (4000), testsupport::impulse (4000));

    // Comb 1 is the shortest comb, 1116 on the left against 1188 for the next, so this sample
    // holds its echo alone. Nothing comes earlier, which also shows that no dry impulse is mixed
    // in.
    EXPECT_EQ (firstNonZero (out[0]), 1116);
    EXPECT_EQ (out[0][1116], 0.015f); // x · gain, through four all-passes of sign -1 each, wet1 = 1
    EXPECT_EQ (firstNonZero (out[1]), 1162);
    EXPECT_EQ (out[1][1162], 0.015f);
}

TEST (Revmodel, WetAndWidthScaleTheOutput)
{
    struct Case
    {
        float wet, width, expected;
        const char* label;
    };
    // From the impulse level 0.015, width 0 gives 0.015 / 2 = 0.0075, and raising wet from 1/3 to
    // 1 gives 0.015 · 3 = 0.045. A fresh core per case keeps one echo out of the next.
    for (const Case& c : { Case { 1.0f / 3.0f, 1.0f, 0.015f, "construction level" },
                           Case { 1.0f / 3.0f, 0.0f, 0.0075f, "width 0 halves" },
                           Case { 1.0f, 1.0f, 0.045f, "full wet is 3" } })
    {
        SCOPED_TRACE (c.label);
        revmodel core;
        core.setBufferLengths (44100);
        core.setWet (c.wet);
        core.setWidth (c.width);
        const auto out = runLeft (core, testsupport::impulse (1200));
        EXPECT_EQ (firstNonZero (out), 1116);
        EXPECT_FLOAT_EQ (out[1116], c.expected);
    }
}

TEST (Revmodel, BlockSplitAndInPlaceMatchOneCall)
{
    const auto left = testsupport::noise (6000, 11), right = testsupport::noise (6000, 12);
    revmodel reference;
    reference.setBufferLengths (48000);
    reference.setRoomSize (0.6f);
    reference.setDamp (0.3f);
    const auto whole = runStereo (reference, left, right);

    revmodel split;
    split.setBufferLengths (48000);
    split.setRoomSize (0.6f);
    split.setDamp (0.3f);
    std::array<std::vector<float>, 2> chunked { left, right };
    size_t start = 0;
    // The sizes add up to 1 + 7 + 64 + 813 + 5115 = 6000, the whole signal. If they fell short,
    // the end of chunked would still be raw input and the comparison would fail.
    for (int n : { 1, 7, 64, 813, 5115 })
    {
        float* ptr[2] = { chunked[0].data() + start, chunked[1].data() + start };
        split.processReplace (ptr, ptr, 2, n);
        start += size_t (n);
    }
    EXPECT_EQ (chunked[0], whole[0]);
    EXPECT_EQ (chunked[1], whole[1]);
}

TEST (Revmodel, OneChannelRunsOnlyTheLeftNetwork)
{
    const auto a = testsupport::noise (3000, 3), b = testsupport::noise (3000, 4), c = testsupport::noise (3000, 5);

    revmodel reference;
    reference.setBufferLengths (44100);
    // Both cores hear a and b first, so their networks start the comparison in the same state. The
    // only difference is the one-channel block that core gets in between.
    runStereo (reference, a, b);
    const auto expected = runStereo (reference, b, c);

    revmodel core;
    core.setBufferLengths (44100);
    runStereo (core, a, b);
    // The 7.0 fill marks the right output: any write to it, even of silence, would change the
    // value.
    std::vector<float> left (c), right (1000, 7.0f), outLeft (1000), outRight (1000, 7.0f);
    float* in[2] = { left.data(), right.data() };
    float* out[2] = { outLeft.data(), outRight.data() };
    core.processReplace (in, out, 1, 1000);
    EXPECT_EQ (outRight, std::vector<float> (1000, 7.0f)); // not written
    EXPECT_GT (testsupport::rms (outLeft), 0.0);

    const auto after = runStereo (core, b, c);
    // The left states differ by now, so an exact match also means that the right output carries
    // nothing of the left network at these settings.
    EXPECT_EQ (after[1], expected[1]); // the right network kept its state
    EXPECT_NE (after[0], expected[0]);
}

TEST (Revmodel, SwappedTuningsExchangeChannelsAndClearTheLines)
{
    revmodel core;
    core.setBufferLengths (44100);
    runStereo (core, testsupport::noise (5000, 7), testsupport::noise (5000, 8));

    core.swapChannelTunings();
    EXPECT_EQ (core.getCombLength (0, 0), 1162);
    EXPECT_EQ (core.getCombLength (1, 0), 1116);
    EXPECT_EQ (core.getAllpassLength (0, 3), 270);
    EXPECT_EQ (core.getAllpassLength (1, 3), 223);

    // Cleared lines: silence in gives silence out until the first comb comes round.
    const auto silent = runStereo (core, std::vector<float> (1116), std::vector<float> (1116));
    EXPECT_EQ (firstNonZero (silent[0]), -1);
    EXPECT_EQ (firstNonZero (silent[1]), -1);

    // The swap survives a rate change.
    core.setBufferLengths (48000);
    EXPECT_EQ (core.getCombLength (0, 0), 1264);
    EXPECT_EQ (core.getCombLength (1, 0), 1214);
}

TEST (Revmodel, SwapAfterRunningAtTheTopRateStaysInsideItsStorage)
{
    // The right lines are longer than the left storage: positions past it must not be read.
    revmodel core;
    core.setBufferLengths (96000);
    // The length 3600 is chosen to fall between the longest left comb, 3517, and the longest right
    // one, 3617. The right comb has then not wrapped and stands at slot 3600, past the end of the
    // left storage when the tunings are swapped.
    const auto noiseBlock = testsupport::noise (3600, 9);
    runStereo (core, noiseBlock, noiseBlock);
    core.swapChannelTunings();
    const auto out = runStereo (core, noiseBlock, noiseBlock);
    EXPECT_TRUE (testsupport::allFinite (out[0]) && testsupport::allFinite (out[1]));
    EXPECT_GT (testsupport::rms (out[1]), 0.0);
}

TEST (Revmodel, ProcessingBeforeSizingIsSilent)
{
    for (bool sizedToZero : { false, true })
    {
        SCOPED_TRACE (sizedToZero ? "sized for rate 0" : "never sized");
        revmodel core;
        if (sizedToZero)
            core.setBufferLengths (0);
        std::vector<float> left = testsupport::noise (256, 1), right = testsupport::noise (256, 2);
        // The outputs start at 1.0, so zeros afterwards prove that the core wrote silence and did
        // not just return early.
        std::vector<float> outLeft (256, 1.0f), outRight (256, 1.0f);
        float* in[2] = { left.data(), right.data() };
        float* out[2] = { outLeft.data(), outRight.data() };
        core.processReplace (in, out, 2, 256);
        EXPECT_EQ (outLeft, std::vector<float> (256, 0.0f));
        EXPECT_EQ (outRight, std::vector<float> (256, 0.0f));

        // Run as an effect on its own: the same.
        IFxCommon& fx = core;
        ProcessBlock block { 1, 256, in, out, in };
        fx.process (block);
        EXPECT_EQ (outLeft, std::vector<float> (256, 0.0f));
    }
}

TEST (Revmodel, FreezeHoldsTheTailAndShutsOffTheInput)
{
    revmodel frozenWithInput, frozenSilent;
    // Both cores get the same noise before the freeze, so they hold the same tail. Freezing first
    // would leave no tail to compare.
    for (revmodel* core : { &frozenWithInput, &frozenSilent })
    {
        core->setBufferLengths (44100);
        runLeft (*core, testsupport::noise (8000, 21));
        core->setMode (1.0f);
    }
    const auto withInput = runLeft (frozenWithInput, testsupport::noise (44100, 22));
    const auto silent = runLeft (frozenSilent, std::vector<float> (44100));
    // One core hears noise and the other silence, so equal outputs mean that none of the input
    // reaches the frozen lines.
    EXPECT_EQ (withInput, silent);

    // Lossless combs into all-passes: the tail neither dies nor grows over a second.
    const double early = testsupport::rms (silent.data(), 4410);
    const double late = testsupport::rms (silent.data() + 39690, 4410);
    EXPECT_GT (early, 0.0);
    EXPECT_NEAR (late / early, 1.0, 0.25);

    // Leaving freeze lets input in again and the tail decays.
    frozenSilent.setMode (0.0f);
    const auto released = runLeft (frozenSilent, std::vector<float> (88200));
    EXPECT_LT (testsupport::rms (released.data() + 83790, 4410), early * 0.1);
}

TEST (Revmodel, ResetForgetsEverythingANonFiniteSampleLeft)
{
    // A NaN in every comb, all-pass and damping state, then reset: the impulse response is that
    // of a core that never ran, on both networks (mute alone keeps the damping states).
    revmodel used, fresh;
    for (revmodel* core : { &used, &fresh })
        core->setBufferLengths (44100);
    auto poisoned = testsupport::noise (3000, 2);
    poisoned[100] = std::nanf ("");
    runStereo (used, poisoned, poisoned);
    used.reset();
    const auto expected = runStereo (fresh, testsupport::impulse (8000), testsupport::impulse (8000));
    // NaN compares unequal even to itself, so this equality also fails if a single NaN is left. No
    // resize follows the reset, so the line lengths must outlive it.
    EXPECT_EQ (runStereo (used, testsupport::impulse (8000), testsupport::impulse (8000)), expected);
}

TEST (Revmodel, DecayingTailEndsInExactZeros)
{
    revmodel core;
    core.setBufferLengths (44100);
    core.setRoomSize (0.0f);
    core.setDamp (0.9f);
    // Twelve seconds let the tail die out, and only the last 44100 samples have to be exactly
    // zero.
    const auto out = runLeft (core, testsupport::impulse (44100 * 12));
    EXPECT_EQ (firstNonZero (std::vector<float> (out.end() - 44100, out.end())), -1);
}

TEST (RevmodelFilters, CombNeverRecirculatesDenormals)
{
    std::vector<float> storage (7);
    CombFilter comb;
    comb.setBuffer (storage.data(), 7, 7);
    comb.setFeedback (0.5f);
    comb.setDamp (0.5f);
    int zeros = 0;
    // With feedback 0.5 the echo loses roughly half on each 7-sample pass, so it would sink below
    // the smallest normal float, 2^-126, after about a thousand samples. The loop runs far beyond
    // that point.
    for (int i = 0; i < 20000; ++i)
    {
        const float y = comb.process (i == 0 ? 1.0f : 0.0f);
        ASSERT_NE (std::fpclassify (y), FP_SUBNORMAL) << i;
        // Counts the current run of zeros and starts over at any other value, so the final check
        // is about the end of the signal.
        zeros = y == 0.0f ? zeros + 1 : 0;
    }
    EXPECT_GT (zeros, 1000);
}

TEST (RevmodelFilters, PositionPastAShorterLengthReadsItsSlotOnceThenWraps)
{
    std::vector<float> storage (10);
    // Negative start values tell untouched slots from written ones: after the eight inputs, slots
    // 0 to 7 hold 1 to 8, while slot 8 still holds -8.
    for (size_t i = 0; i < storage.size(); ++i)
        storage[i] = -float (i);
    CombFilter comb; // feedback 0 and damping 0: a plain delay line
    comb.setBuffer (storage.data(), 10, 10);
    comb.setDamp (0.0f);
    for (int i = 1; i <= 8; ++i)
        comb.process (float (i));

    // The second argument is the line length and the third the storage size. Position 8 is past
    // length 4 but inside the 10 slots, so it is kept for one more read and write.
    comb.setBuffer (storage.data(), 4, 10); // position 8, beyond the new length
    EXPECT_EQ (comb.process (100.0f), -8.0f);
    EXPECT_EQ (comb.process (101.0f), 1.0f); // wrapped to slot 0
    EXPECT_EQ (storage[8], 100.0f);

    // A position outside the storage now assigned starts again at 0 instead of reading past it.
    std::vector<float> shorter { 5.0f, 6.0f };
    // The position is 1 here, so eight more samples bring it to 9, outside the two slots assigned
    // next.
    comb.setBuffer (storage.data(), 10, 10);
    for (int i = 0; i < 8; ++i)
        comb.process (0.0f);
    comb.setBuffer (shorter.data(), 2, 2);
    EXPECT_EQ (comb.process (0.0f), 5.0f);
}
