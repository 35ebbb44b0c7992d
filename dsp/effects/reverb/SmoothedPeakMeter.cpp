/*
 * Splits incoming audio at window boundaries and, at each boundary, moves a smoothed level towards
 * the inner meter's reading, then publishes it atomically.
 */
#include "SmoothedPeakMeter.h"

#include <algorithm>

namespace DSPLib
{
void SmoothedPeakMeter::setWindow (float seconds, float sampleRate, float newShare, float newFloorDb)
{
    meter.setWindow (seconds, sampleRate);
    period = std::max (1, int32_t (double (seconds) * double (sampleRate))) + 1;
    share = newShare;
    floorDb = newFloorDb;
    reset();
}

void SmoothedPeakMeter::reset()
{
    meter.reset();
    phase = 0;
    level = 0.0f;
    levelDb.store (0.0f, std::memory_order_relaxed);
}

void SmoothedPeakMeter::process (const float* in, int32_t n)
{
    while (n > 0)
    {
        const int32_t take = std::min (n, period - phase);
        meter.process (in, take);
        phase += take;
        if (phase == period)
        {
            phase = 0;
            // The floor applies before smoothing. From 0 dB, with −20 dB readings and a share of
            // 0.25, the level goes to −5, then −8.75.
            level += (std::max (meter.getLevelDb(), floorDb) - level) * share;
            levelDb.store (level, std::memory_order_relaxed);
        }
        in += take;
        n -= take;
    }
}
} // namespace DSPLib
