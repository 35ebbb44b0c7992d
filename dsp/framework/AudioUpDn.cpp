/*
 * Changes the sample rate of blocks around a nonlinear stage, either by plain hold and pick or
 * through filtered factor-2 steps. A step splits its low-pass into two half-length branches that
 * run at the low rate: raising interleaves their outputs, lowering sums them. Each direction reads
 * its input from a line that holds past samples directly before the current block and is moved on
 * once the branches have read it. The cascade chains such steps through per-level buffers, upwards
 * before the stage and downwards after it, so raise and lower must be called in pairs with the
 * same n.
 */
#include "AudioUpDn.h"
#include "DirectFirLanes.h"
#include "SimdLanes.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace DSPLib
{
namespace
{
// An odd count N has (N + 1) / 2 even-numbered taps, the longer of the two branches; this bound
// sizes the branches and the histories.
constexpr uint32_t kMaxBranch = uint32_t (AliasingTaps::kMaxStepTaps + 1) / 2;

using Lanes = lanes::Floats<4>;
constexpr uint32_t kLanes = 4;
} // namespace

void AudioUpDn::upsample (const float* in, float* out, uint32_t factor, uint32_t n)
{
    // From the end backwards, so that in place every input sample is read before it is covered
    // (the outputs of samples i … i + 3 start at 2i, at or after the first of them).
    uint32_t i = n;
    if (factor == 2)
        for (; i >= kLanes; i -= kLanes)
        {
            // Loaded whole before either store: at i = 4 in place, the eight outputs cover these
            // four inputs.
            const Lanes x = lanes::load<Lanes> (in + i - kLanes);
            lanes::store (out + 2 * size_t (i - kLanes) + kLanes, __builtin_shufflevector (x, x, 2, 2, 3, 3));
            lanes::store (out + 2 * size_t (i - kLanes), __builtin_shufflevector (x, x, 0, 0, 1, 1));
        }
    // Takes what the groups of four left, or the whole block for other factors. The local copy
    // matters at i = 0, where the fill covers in[0] itself.
    while (i-- > 0)
    {
        const float sample = in[i];
        std::fill_n (out + size_t (i) * factor, factor, sample);
    }
}

void AudioUpDn::downsample (const float* in, float* out, uint32_t factor, uint32_t n)
{
    // With factor 0 the index (i + 1)*factor - 1 below would wrap around to a huge value.
    if (factor == 0)
    {
        std::fill_n (out, n, 0.0f);
        return;
    }
    // Forwards: in place the sample read always lies at or after the one written (a group of four
    // reads all its inputs before it writes).
    uint32_t i = 0;
    if (factor == 2)
        for (; i + kLanes <= n; i += kLanes)
        {
            const Lanes first = lanes::load<Lanes> (in + 2 * size_t (i)), second = lanes::load<Lanes> (in + 2 * size_t (i) + kLanes);
            lanes::store (out + i, __builtin_shufflevector (first, second, 1, 3, 5, 7));
        }
    for (; i < n; ++i)
        out[i] = in[(size_t (i) + 1) * factor - 1];
}

void AudioUpDnStep::Line::prepare (uint32_t historyLength, uint32_t blockRoom)
{
    history = historyLength;
    samples.assign (size_t (historyLength + blockRoom), 0.0f);
}

void AudioUpDnStep::Line::advance (uint32_t n)
{
    // With n shorter than the history, part of the old history survives: history 3 and n 2 move
    // samples 2, 3, 4 to 0, 1, 2.
    std::copy (samples.begin() + long (n), samples.begin() + long (n + history), samples.begin());
}

AudioUpDnStep::AudioUpDnStep (uint32_t maxLowSamples)
    : room (maxLowSamples), evenOut (maxLowSamples, 0.0f), oddOut (maxLowSamples, 0.0f)
{
    // A branch of m taps reads m - 1 samples back, so this length serves every table setTaps
    // accepts, and changing taps never resizes a line.
    for (Line* line : { &raiseInput, &lowerOddInput, &lowerEvenInput })
        line->prepare (kMaxBranch - 1, room);
    setTaps (AliasingTaps::kHalfBandStep, AliasingTaps::kHalfBandStep);
}

void AudioUpDnStep::setBranch (Branch& branch, const float* taps, int32_t count, float scale)
{
    // Branch tap j is taps[2j] of the step (every second tap from `taps`), count of them.
    branch.taps.assign (kMaxBranch, 0.0f);
    // `single` follows the last non-zero tap found, so it is right only if the count ends at 1. An
    // all-zero branch gets -1 and runs as an ordinary filter.
    int32_t nonZero = 0;
    for (int32_t j = 0; j < count; ++j)
    {
        branch.taps[size_t (j)] = taps[2 * j] * scale;
        if (branch.taps[size_t (j)] != 0.0f)
        {
            ++nonZero;
            branch.single = j;
        }
    }
    branch.taps.resize (size_t (count));
    if (nonZero != 1)
        branch.single = -1;
}

void AudioUpDnStep::setTaps (const AliasingTaps::Step& raising, const AliasingTaps::Step& lowering)
{
    // A longer table would make setBranch write past kMaxBranch taps and the filters read before
    // the start of the history.
    assert (raising.numTaps % 2 == 1 && raising.numTaps <= AliasingTaps::kMaxStepTaps);
    assert (lowering.numTaps % 2 == 1 && lowering.numTaps <= AliasingTaps::kMaxStepTaps);
    // The even-numbered taps make one branch, the odd-numbered the other.
    setBranch (raiseEven, raising.taps, (raising.numTaps + 1) / 2, 2.0f);
    // Output 2i + 1 meets the odd-numbered taps, because the even-numbered ones fall on the
    // inserted zeros. 7 taps split into 4 even and 3 odd.
    setBranch (raiseOdd, raising.taps + 1, raising.numTaps / 2, 2.0f);
    // The kept output sits at raised position 2i + 1, and tap k reads position 2i + 1 - k. Even k
    // therefore lands on odd samples and odd k on even ones, which is why taps[0] starts the odd
    // branch.
    setBranch (lowerOdd, lowering.taps, (lowering.numTaps + 1) / 2, 1.0f);
    setBranch (lowerEven, lowering.taps + 1, lowering.numTaps / 2, 1.0f);
    reset();
}

void AudioUpDnStep::reset()
{
    for (Line* line : { &raiseInput, &lowerOddInput, &lowerEvenInput })
        std::fill (line->samples.begin(), line->samples.end(), 0.0f);
}

namespace
{
/** A branch with one non-zero tap: a scaled copy of the input (added to out when `add`). */
template <bool add>
struct SingleTapRun
{
    float tap;
    const float* source;
    float* out;
    uint32_t n;

    template <uint32_t kWidth>
    __attribute__ ((always_inline)) void operator()()
    {
        using V = lanes::Floats<kWidth>;
        uint32_t i = 0;
        for (; i + kWidth <= n; i += kWidth)
            lanes::store (out + i, (add ? lanes::load<V> (out + i) : V {}) + tap * lanes::load<V> (source + i));
        for (; i < n; ++i)
            out[i] = (add ? out[i] : 0.0f) + tap * source[i];
    }
};
} // namespace

template <bool add>
void AudioUpDnStep::runBranch (const Branch& branch, const float* x, float* out, uint32_t n)
{
    if (branch.single >= 0)
    {
        // Moving the source back by the tap's index makes the delay; it reaches into the history
        // by at most kMaxBranch - 1 samples.
        SingleTapRun<add> run { branch.taps[size_t (branch.single)], x - branch.single, out, n };
        lanes::runWidest (run);
        return;
    }
    lanes::DirectFir<add> run { branch.taps.data(), int32_t (branch.taps.size()), x, out, n };
    lanes::runWidest (run);
}

void AudioUpDnStep::raise (const float* in, float* out, uint32_t n)
{
    assert (n <= room);
    // The block goes directly behind its history, so that x[-1] is the last sample of the previous
    // call.
    float* x = raiseInput.block();
    std::copy (in, in + n, x);
    runBranch<false> (raiseEven, x, evenOut.data(), n);
    runBranch<false> (raiseOdd, x, oddOut.data(), n);
    // The two branches interleaved, four pairs at a time.
    const float* even = evenOut.data();
    const float* odd = oddOut.data();
    uint32_t i = 0;
    for (; i + kLanes <= n; i += kLanes)
    {
        const Lanes e = lanes::load<Lanes> (even + i), o = lanes::load<Lanes> (odd + i);
        lanes::store (out + 2 * size_t (i), __builtin_shufflevector (e, o, 0, 4, 1, 5));
        lanes::store (out + 2 * size_t (i) + kLanes, __builtin_shufflevector (e, o, 2, 6, 3, 7));
    }
    for (; i < n; ++i)
    {
        out[2 * size_t (i)] = even[i];
        out[2 * size_t (i) + 1] = odd[i];
    }
    // Only after both branches have run, since this overwrites the history they read.
    raiseInput.advance (n);
}

void AudioUpDnStep::lower (const float* in, float* out, uint32_t n)
{
    assert (n <= room);
    // All input is copied into the two lines before out is written, which is what permits in-place
    // use.
    float* odd = lowerOddInput.block();
    float* even = lowerEvenInput.block();
    // The raised stream split into its even and odd samples, four pairs at a time.
    uint32_t i = 0;
    for (; i + kLanes <= n; i += kLanes)
    {
        const Lanes first = lanes::load<Lanes> (in + 2 * size_t (i)), second = lanes::load<Lanes> (in + 2 * size_t (i) + kLanes);
        lanes::store (even + i, __builtin_shufflevector (first, second, 0, 2, 4, 6));
        lanes::store (odd + i, __builtin_shufflevector (first, second, 1, 3, 5, 7));
    }
    for (; i < n; ++i)
    {
        even[i] = in[2 * size_t (i)];
        odd[i] = in[2 * size_t (i) + 1];
    }
    // This run overwrites out and the next adds to it; the other way round, the sum would include
    // whatever out held before.
    runBranch<false> (lowerOdd, odd, out, n);
    runBranch<true> (lowerEven, even, out, n);
    lowerOddInput.advance (n);
    lowerEvenInput.advance (n);
}

AudioUpDnCascade::AudioUpDnCascade (uint32_t maxChunk, const AliasingTaps::Step& firstRaising,
                                    const AliasingTaps::Step& firstLowering)
{
    // Every level is allocated here, so setLevels only changes a count. With maxChunk 64, step 2
    // takes up to 256 samples and its raised output needs 512.
    for (int32_t level = 0; level < kMaxLevels; ++level)
    {
        steps.emplace_back (maxChunk << uint32_t (level));
        levelData.emplace_back (size_t (maxChunk) << uint32_t (level + 1), 0.0f);
    }
    steps.front().setTaps (firstRaising, firstLowering);
}

void AudioUpDnCascade::setLevels (int32_t newLevels)
{
    levels = std::clamp (newLevels, 0, kMaxLevels);
    // Steps keep the input of their last use, which would otherwise sound again when a level is
    // switched back in.
    reset();
}

void AudioUpDnCascade::reset()
{
    for (AudioUpDnStep& step : steps)
        step.reset();
}

float* AudioUpDnCascade::raise (float* x, uint32_t n)
{
    // With no levels the loop is skipped and x itself is returned, so the stage works directly on
    // the caller's block.
    float* current = x;
    for (int32_t level = 0; level < levels; ++level)
    {
        float* next = levelData[size_t (level)].data();
        steps[size_t (level)].raise (current, next, n << uint32_t (level));
        current = next;
    }
    return current;
}

void AudioUpDnCascade::lower (float* raised, float* x, uint32_t n)
{
    float* current = raised;
    for (int32_t level = levels; level-- > 0;)
    {
        // Reuses the buffers raise filled, whose contents are no longer needed. With 2 levels the
        // path is levelData[1], levelData[0], x; with none, the result already lies in x.
        float* next = level == 0 ? x : levelData[size_t (level - 1)].data();
        steps[size_t (level)].lower (current, next, n << uint32_t (level));
        current = next;
    }
}
} // namespace DSPLib
