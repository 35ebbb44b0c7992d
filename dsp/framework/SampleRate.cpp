#include "SampleRate.h"

#include <atomic>
#include <cmath>

namespace DSPLib
{
namespace
{
    // Constant-initialised, so it is valid before any static constructor runs.
    std::atomic<float> processSampleRate { 44100.0f };
} // namespace

float getProcessSampleRate()
{
    return processSampleRate.load (std::memory_order_relaxed);
}

void setProcessSampleRate (float rate)
{
    if (! std::isfinite (rate) || rate <= 0.0f)
        return;
    processSampleRate.store (rate, std::memory_order_relaxed);
}

float nearestTableRate (float rate)
{
    return nearestTableRate (rate, [] (float) { return true; });
}
} // namespace DSPLib
