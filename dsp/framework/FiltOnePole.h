#pragma once

#include "LibCommon.h"

#include <cstdint>

namespace DSPLib
{
/** First-order building block in one of three modes that share the history x1, y1:
    - low-pass  y[n] = a·x[n] − b1·y[n−1]  (b1 holds the negated pole),
    - leaky high-pass  y[n] = c·(x[n] − x[n−1] + y[n−1]),
    - DC blocker  y[n] = x[n] − x[n−1] + R·y[n−1]  (no gain normalisation).
    One object is used in one mode. Designs from a frequency take the owner's sample rate.
    Processing may run in place; the history carries across blocks; construction and reset clear it. */
class FiltOnePole : public LibCommon
{
public:
    /** Low-pass at f Hz: pole p = exp(−2π·f/fs); stores f for updateLowpass. */
    void setLowpassFreq (float f, float sampleRate);
    /** Low-pass from its pole: a = 1 − p for p > 0, else 1 + p (unit gain at Nyquist); b1 = −p. */
    void setLowpassPole (float p);
    /** Re-designs the low-pass from the stored frequency at a new rate. */
    void updateLowpass (float sampleRate);
    /** High-pass coefficient c = exp(−2π·f/fs); the stored low-pass frequency is untouched. */
    void setHighpassFreq (float f, float sampleRate);
    /** DC-blocker pole R = exp(−2π·f/fs), in single precision. */
    void setDcBlockerFreq (float f, float sampleRate);
    void setDcBlockerPole (float pole) { R = pole; }

    /** Audio thread: clears the history x1, y1; the design stays. */
    void reset()
    {
        x1 = 0.0f;
        y1 = 0.0f;
    }

    void setA (float value) { a = value; }
    void setB1 (float value) { b1 = value; }
    void setY1 (float value) { y1 = value; }

    void processLowpass (const float* in, float* out, uint32_t n);
    void processHighpass (const float* in, float* out, uint32_t n);
    void processDcBlocker (const float* in, float* out, uint32_t n);

    /** One low-pass step of one sample, exactly as processLowpass computes it. */
    float lowpassSample (float x)
    {
        y1 = a * x - b1 * y1;
        return y1;
    }

    /** One smoothing step y1 += (x − y1)·a, for parameter smoothers stepped once per block. */
    float tick (float x)
    {
        y1 = y1 + (x - y1) * a;
        return y1;
    }

    float getA() const { return a; }
    float getB1() const { return b1; }
    float getR() const { return R; }
    float getC() const { return c; }
    float getY1() const { return y1; }
    float getFrequency() const { return frequency; }

private:
    float a = 1.0f;
    float b1 = 0.0f;
    float R = 0.0f;
    float c = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
    float frequency = 100.0f;
};
} // namespace DSPLib
