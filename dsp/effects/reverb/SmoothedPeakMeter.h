#pragma once

#include "framework/WindowedPeakMeter.h"

#include <atomic>
#include <cstdint>

namespace DSPLib
{
/** A windowed peak meter whose reading moves a share of the way to each closed window's level
    (dB), with a floor for silence. The windows are the WindowedPeakMeter's, counted across blocks. */
class SmoothedPeakMeter
{
public:
    /** Not while processing: window length, the share of each step (0..1] and the floor in dB. */
    void setWindow (float seconds, float sampleRate, float share, float floorDb);
    /** Audio thread: clears the window in progress; the reading returns to 0 dB. */
    void reset();
    /** Audio thread: meters n samples. */
    void process (const float* in, int32_t n);
    /** Any thread, lock-free: the smoothed reading in dB. */
    float getLevelDb() const { return levelDb.load (std::memory_order_relaxed); }

private:
    WindowedPeakMeter meter;
    // Samples from one window's close to the next: the window plus its closing sample.
    int32_t period = 1;
    int32_t phase = 0;
    float share = 1.0f;
    float floorDb = -200.0f;
    float level = 0.0f;
    std::atomic<float> levelDb { 0.0f };
};
} // namespace DSPLib
