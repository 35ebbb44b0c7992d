/*
 * Mixes the dry signal with a voice an octave down and one an octave up. Each block is cut into
 * pieces that fit the scratch buffers; in each piece both voices are shifted, the three signals
 * are scaled by their own levels, and the upper voice is filtered before the sum. A rate change
 * redoes the rate-dependent design first and then applies the stored parameters again.
 */
#include "FxOctaver.h"

#include "framework/SampleRate.h"

#include <algorithm>

namespace DSPLib
{
FxOctaver::FxOctaver() : FxCommon (kParameters)
{
    for (auto& level : levels)
        level.setType (3);
    designForRate();
    applyDefaults();
}

void FxOctaver::onSampleRateChanged()
{
    designForRate();
    applyAllParameters();
}

void FxOctaver::designForRate()
{
    const float rate = getSampleRate();
    // The pitch range is pinned to the one interval because these voices never glide.
    lower.prepare (rate, -1.0, { -1.0, -1.0 }, 40, 15, 8);
    upper.prepare (rate, 1.0, { 1.0, 1.0 }, 40, 15, 8);
    upperLowpass.setLowpass (0.0f, belowNyquist (4000.0f, rate), 1.0f, rate);
    upperShelf.setLowShelf (6.0f, belowNyquist (500.0f, rate), 4.0f, rate);
}

void FxOctaver::reset()
{
    lower.reset();
    upper.reset();
    upperLowpass.reset();
    upperShelf.reset();
    for (auto& level : levels)
        level.current = 0.0f;
}

void FxOctaver::applyParameter (int32_t index, float value)
{
    // The parameter index is also the index into levels, so the enum and the array must keep the
    // same order and size.
    if (getParameterTable().contains (index))
        levels[size_t (index)].setValue (value);
}

void FxOctaver::process (ProcessBlock& block)
{
    processBlockWithPower (block, [this] (const ProcessBlock& part) { processBlock (part.in[0], part.out[0], part.numSamples); });
}

void FxOctaver::processBlock (const float* x, float* y, int32_t n)
{
    constexpr int32_t kPiece = PitchVoice::kMaxBlock;
    for (int32_t done = 0; done < n; done += kPiece)
    {
        // The last piece may be shorter: 600 samples run as 256, 256 and 88.
        const auto piece = std::min (kPiece, n - done);
        const auto count = uint32_t (piece);
        // The voices and the dry level read x before this piece of y is written, so x and y may be
        // one buffer.
        lower.process (x + done, low.data(), piece, Undelivered::dry);
        upper.process (x + done, high.data(), piece, Undelivered::dry);
        levels[kDryLevel].process (x + done, dry.data(), count);
        levels[kLowerLevel].process (low.data(), low.data(), count);
        levels[kUpperLevel].process (high.data(), high.data(), count);
        upperLowpass.process (high.data(), high.data(), count);
        upperShelf.process (high.data(), high.data(), count);
        for (int32_t i = 0; i < piece; ++i)
            y[done + i] = low[size_t (i)] + dry[size_t (i)] + high[size_t (i)];
    }
}
} // namespace DSPLib
