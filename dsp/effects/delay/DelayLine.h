#pragma once

#include "framework/FloatBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace DSPLib
{
/** A delay memory, allocated once at construction, with a write index that advances by one per
    recorded sample. The delays use kLength samples at every rate (6.0 s at 44.1 kHz, 2.76 s at
    96 kHz, 1.38 s at 192 kHz); other owners (reverbs, look-ahead) give their own length.

    Two reads, both taken after the sample has been recorded:
    - whole: the sample recorded `distance` writes before the newest (0 is the newest itself);
    - interpolated: a fractional distance d returns the input of d − 1 samples earlier, linearly
      interpolated between its two neighbours (so d = 1 is the newest sample).
    Every read distance goes through one bound rule, so that no read leaves the memory whatever
    the time, the tempo, the rate or the modulation ask for. Audio thread, except construction. */
class DelayLine
{
public:
    /** The delays' memory length. */
    static constexpr int32_t kLength = 265041;
    /** The farthest any read of a kLength memory reaches back: the oldest sample still recorded. */
    static constexpr float kLongestDistance = float (kLength - 1);
    /** The nearest an interpolated read reaches: the newest sample. */
    static constexpr float kShortestInterpolated = 1.0f;

    /** Not on the audio thread: allocates and clears a memory of length samples (at least 2). */
    explicit DelayLine (int32_t length = kLength);

    /** Zeroes the memory; the write index stays. */
    void clear();
    /** Zeroes the memory and puts the write index at 0. */
    void restart();

    /** Records x at the write index and advances it. A non-finite sample is recorded as silence, so
        the memory (and every loop through it) never holds one. */
    void write (float x)
    {
        data[writeIndex] = std::isfinite (x) ? x : 0.0f;
        if (++writeIndex == length)
            writeIndex = 0;
    }

    /** The one bound rule of interpolated reads. */
    float boundInterpolated (float distance) const
    {
        return std::min (std::max (distance, kShortestInterpolated), float (length - 1));
    }

    /** The one bound rule of whole reads. */
    int32_t boundWhole (int32_t distance) const { return std::min (std::max (distance, 0), length - 1); }

    /** After write: the newest sample is at distance 1; see the class comment. The weights come
        from the distance's own fraction, so they are as exact as the distance whatever the write
        index (a position formed as index − distance in float would round the fraction to the
        larger number's step: 2^-6 of a sample past index 131072). */
    float readInterpolated (float distance) const
    {
        const float d = boundInterpolated (distance);
        const float whole = std::floor (d);
        const float fraction = d - whole;
        // The older neighbour lies ceil(d) samples back, the newer floor(d).
        int32_t newer = writeIndex - int32_t (whole);
        if (newer < 0)
            newer += length;
        if (fraction == 0.0f)
            return data[newer == length ? 0 : newer];
        const int32_t older = newer == 0 ? length - 1 : newer - 1;
        return data[older] * fraction + data[newer == length ? 0 : newer] * (1.0f - fraction);
    }

    /** After write: distance 0 is the newest sample. */
    float readWhole (int32_t distance) const { return data[indexBehindNewest (boundWhole (distance))]; }

    /** The slot of the sample recorded distance writes before the newest (distance in 0..length − 1). */
    int32_t indexBehindNewest (int32_t distance) const
    {
        int32_t index = writeIndex - 1 - distance;
        return index < 0 ? index + length : index;
    }

    /** Raw access for reads that walk the memory themselves (the reverse delays). */
    float at (int32_t index) const { return data[index]; }
    float& at (int32_t index) { return data[index]; }
    /** The slot the next write goes to. */
    int32_t getWriteIndex() const { return writeIndex; }

    /** Wraps an index that walked past either end back into the memory. */
    int32_t wrap (int32_t index) const { return index < 0 ? index + length : (index >= length ? index - length : index); }
    int32_t getLength() const { return length; }

private:
    FloatBuffer memory;
    int32_t length;
    float* data = nullptr;
    int32_t writeIndex = 0;
};
} // namespace DSPLib
