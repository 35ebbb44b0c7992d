#pragma once

#include "framework/FloatBuffer.h"

#include <cstdint>

namespace DSPLib
{
/** The hum comb: y[n] = x[n] - depth·x[n - D], D one mains period in whole samples, which nulls
    the mains frequency and all its harmonics. The history holds half a second, longer than any
    period. */
class MainsComb
{
public:
    /** Not while processing (allocates): a silent history for the rate, then the period again. */
    void prepare (float sampleRate, float mainsHz);
    /** Audio thread: D = trunc(rate / mainsHz); the history keeps its contents. */
    void setMains (float mainsHz);
    /** Audio thread. */
    void setDepth (float amount) { depth = amount; }
    /** Audio thread: a silent history. */
    void clear();
    /** Audio thread: in and out may be the same array. */
    void process (const float* in, float* out, uint32_t n);

    int32_t getPeriod() const { return period; }
    int32_t getHistoryLength() const { return length; }

private:
    FloatBuffer history;
    float rate = 44100.0f;
    float depth = 0.0f;
    int32_t length = 0;
    int32_t period = 0;
    int32_t readPosition = 0;
    int32_t writePosition = 0;
};
} // namespace DSPLib
