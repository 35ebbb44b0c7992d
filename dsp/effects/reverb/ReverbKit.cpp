/*
 * Turns shelf, damping and tone settings into filter and core values, and copies channels that an
 * effect leaves alone.
 */
#include "ReverbKit.h"

#include "framework/SampleRate.h"

#include <cstring>

namespace DSPLib
{
void ShelfSetting::designHighShelf (FiltBiQuad& filter, float rate) const
{
    filter.setHighShelf (gainDb, belowNyquist (hz, rate), slope, rate);
}

namespace reverbkit
{
    void loadCore (revmodel& core, float damping, float wetGain)
    {
        core.setDamp (damping);
        // A wet gain of 1.5 is written as 0.5.
        core.setWet (wetGain / 3.0f);
    }

    float toneHz (float knob, float rate)
    {
        return belowNyquist (500.0f + 7500.0f * knob, rate);
    }

    void passThrough (const ProcessBlock& block, int32_t first)
    {
        // A negative first starts at channel 0; channels already in place are skipped.
        for (int32_t c = std::max (first, int32_t (0)); c < block.numChannels; ++c)
            if (block.in[c] != block.out[c])
                std::memmove (block.out[c], block.in[c], sizeof (float) * size_t (std::max (block.numSamples, 0)));
    }
} // namespace reverbkit
} // namespace DSPLib
