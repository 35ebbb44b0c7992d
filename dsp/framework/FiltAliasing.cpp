#include "FiltAliasing.h"

#include "SampleRate.h"

namespace DSPLib
{
namespace
{
// Block length the convolver splits long raised blocks into; any length works.
constexpr int kConvolverBlock = 256;
} // namespace

FiltAliasing::FiltAliasing()
{
    convolver.prepare (AliasingTaps::kMaxTaps, kConvolverBlock);
    setFactor (2, kFallbackTableRate);
}

void FiltAliasing::setFactor (int32_t newFactor, float sampleRate)
{
    // A rate without tables of its own borrows the nearest rate's, rules included.
    const float rate = nearestTableRate (sampleRate);
    const bool factorTwoOnly = rate == 32000.0f || rate == 22050.0f;
    factor = factorTwoOnly ? 2 : newFactor;

    if (const auto* selected = AliasingTaps::find (rate, factor))
    {
        table = selected;
        convolver.setTaps (table->taps, table->numTaps);
    }
}

void FiltAliasing::process (const float* in, float* out, uint32_t n)
{
    convolver.process (in, out, int (n));
}
} // namespace DSPLib
