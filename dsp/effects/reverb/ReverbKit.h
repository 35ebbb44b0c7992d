#pragma once

#include "framework/FiltBiQuad.h"
#include "framework/ProcessBlock.h"
#include "framework/revmodel.h"

#include <algorithm>
#include <cstdint>

namespace DSPLib
{
/** A high shelf as data: gain in dB, corner in Hz, slope. */
struct ShelfSetting
{
    float gainDb;
    float hz;
    float slope;

    /** Designs filter as this shelf at rate, its corner held below Nyquist. */
    void designHighShelf (FiltBiQuad& filter, float rate) const;
};

/** What a voicing sets in a tap-line reverb's tail: the balance of early and late sound, the
    core's damping (its own 0..1 scale) and wet gain, and the shelves on both parts. */
struct LateVoicing
{
    float earlyGain;
    float lateGain;
    float damping;
    float wetGain;
    ShelfSetting earlyShelf;
    ShelfSetting lateShelf;
};

namespace reverbkit
{
    /** The tap-line reverbs work through blocks in chunks of this many samples with member
        scratch, so no block size makes them allocate. */
    constexpr int32_t kChunkSize = 256;

    /** The core's room-size control for a position x within lo .. hi (the core turns it into a
        comb feedback of 0.7 + 0.28 · size). */
    inline float roomSizeWithin (float lo, float hi, float x) { return lo + (hi - lo) * x; }

    /** Writes a damping and a wet gain to the core (its wet control is a third of the gain). */
    void loadCore (revmodel& core, float damping, float wetGain);

    /** The tone knob's low-pass corner, 500 + 7500 · knob Hz, held below Nyquist. */
    float toneHz (float knob, float rate);

    /** Copies the channels from first on through unchanged (layouts an effect does not take). */
    void passThrough (const ProcessBlock& block, int32_t first);

    /** Calls chunk (offset, n) over numSamples in kChunkSize pieces. */
    template <typename Chunk>
    void forEachChunk (int32_t numSamples, Chunk&& chunk)
    {
        for (int32_t offset = 0; offset < numSamples; offset += kChunkSize)
            chunk (offset, std::min (kChunkSize, numSamples - offset));
    }
} // namespace reverbkit
} // namespace DSPLib
