#pragma once

#include <array>
#include <cstdint>

namespace DSPLib
{
/** A short delay swept by a cosine LFO and mixed half and half with its input: the slow pitch
    wobble of the modulated ambient voicings. The depth glides to its target, so a fresh line
    starts unmodulated. Sized once for every rate up to 192 kHz; never allocates. */
class ChorusDelayLine
{
public:
    static constexpr int32_t kLength = 10000;

    /** Not while processing: clears the line and sets base delay and target depth for rate. The
        depth reached so far and the LFO phase stay. */
    void prepare (float rate);
    /** Audio thread: zeroes the line. */
    void clear();
    /** Audio thread: n samples in place. */
    void process (float* samples, int32_t n);

    float getDepth() const { return depth; }
    float getTargetDepth() const { return targetDepth; }

private:
    std::array<float, kLength> line {};
    int32_t writeIndex = 0;
    int32_t phase = 0;
    float rate = 44100.0f;
    float depth = 0.0f;
    float targetDepth = 0.0f;
    float baseDelay = 0.0f;
};
} // namespace DSPLib
