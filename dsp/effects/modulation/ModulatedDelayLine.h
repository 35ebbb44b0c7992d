#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace DSPLib
{
/** A float delay line read at a fractional delay with linear interpolation, for choruses,
    flangers and vibratos. The line has a fixed length in samples (sized at construction, never on
    the audio thread) and an int32 write position.

    Two read orders are used by the effects:
    - read before write: value = readAt (positionFor (delay)), then write (x): a delay of one
      sample gives the previous input;
    - write then read: p = positionFor (delay), write (x), then value = readAt (p): the tap may read
      the sample just written.
    Indexes wrap in both directions: a position just below 0 plus the length can round to exactly
    the length in float, and is read as index 0. */
class ModulatedDelayLine
{
public:
    /** Not on the audio thread: a cleared line of length samples. */
    explicit ModulatedDelayLine (int32_t length = 10000);

    /** Audio thread: the read position of a delay in samples (0 up to the length), from the
        current write position. */
    float positionFor (float delay) const
    {
        float r = float (writePosition) - delay;
        if (r < 0.0f)
            r += float (length);
        return r;
    }

    /** Audio thread: the interpolated value at a read position from positionFor. */
    float readAt (float position) const
    {
        if (! (position >= 0.0f && position <= float (length)))
            position = 0.0f; // NaN or out of the line: read somewhere harmless
        const float below = std::floor (position);
        const int32_t j = int32_t (below) == length ? 0 : int32_t (below);
        const int32_t j1 = j + 1 == length ? 0 : j + 1;
        const float a = position - below;
        return float (double (samples[size_t (j)]) * (1.0 - double (a)) + double (a * samples[size_t (j1)]));
    }

    /** Audio thread: stores x at the write position and advances it. */
    void write (float x)
    {
        samples[size_t (writePosition)] = x;
        if (++writePosition == length)
            writePosition = 0;
    }

    /** Audio thread: zeroes the line and the write position. */
    void clear();
    /** Audio thread: zeroes the samples only; the write position stays. */
    void clearSamples();

    int32_t getLength() const { return length; }
    int32_t getWritePosition() const { return writePosition; }

private:
    std::vector<float> samples;
    int32_t length;
    int32_t writePosition = 0;
};
} // namespace DSPLib
