#pragma once

#include <atomic>
#include <cstdint>

namespace DSPLib
{
/** A level meter that holds the largest magnitude of each fixed window (50 ms by default) and
    publishes it in dB when the window closes. The level starts at 0 dB and changes only at the end
    of a window; silence reads as a very low level (−200 dB), which owners clamp to their display
    range. The window is counted across blocks, so the readings do not depend on block sizes. */
class WindowedPeakMeter
{
public:
    /** Not while processing: the window in seconds at a rate; clears the window in progress. */
    void setWindow (float seconds, float sampleRate);
    /** Audio thread: clears the window in progress and returns the level to 0 dB. */
    void reset();
    /** Audio thread: meters n samples. When a window has counted its length, the next sample
        publishes the level and starts the next window without being counted itself. */
    void process (const float* in, int32_t n);

    /** Any thread, lock-free: the level of the last closed window, in dB. */
    float getLevelDb() const { return levelDb.load (std::memory_order_relaxed); }

private:
    int32_t windowLength = 2205;
    int32_t counted = 0;
    float peak = 0.0f;
    std::atomic<float> levelDb { 0.0f };
};
} // namespace DSPLib
