#pragma once

#include "ModulatedDelayLine.h"
#include "ModulationLfo.h"

#include <array>
#include <cstdint>

namespace DSPLib
{
/** One line of a chorus: a 10000-sample delay line read by up to four taps whose delays swing
    around fixed offsets under one LFO. Taps 0 and 2 move with the LFO, taps 1 and 3 against it
    (times the polarity), so the pitch of neighbouring taps bends in opposite directions. The rate
    glides 1 % and the swing 0.05 % of the way to their targets per sample; the taps are read
    before the current input is written.

    The step is written once here and run by every chorus on its own lines. Audio thread for run,
    runHeld and the clears; the setters are called from applyParameter or while not processing. */
class ChorusTapLine
{
public:
    static constexpr int32_t kMaxTaps = 4;
    static constexpr int32_t kLineLength = 10000;
    /** Rate and swing of a line that has not run yet. */
    static constexpr float kStartRate = 0.08f;

    ChorusTapLine() : line (kLineLength) {}

    /** LFO frequency the rate glides to, held to the LFO range. */
    void setRateTarget (float hz) { rateTarget = clampLfoRate (hz); }
    /** Swing in samples the depth glides to (0 and up; NaN gives 0). */
    void setDepthTarget (float samples) { depthTarget = samples > 0.0f ? samples : 0.0f; }
    /** Tap delay k in samples, held inside the line. */
    void setTapDelay (int32_t k, float samples);
    /** Taps read per sample, 1..4. */
    void setTapCount (int32_t n);
    void setShape (LfoShape s) { shape = s; }
    /** +1 or -1: which way the taps swing. */
    void setPolarity (float p) { polarity = p; }
    /** The current rate and swing of another line, for a line that follows it without gliding. */
    void holdGlidesOf (const ChorusTapLine& other)
    {
        rate = other.rate;
        depth = other.depth;
    }

    /** Audio thread: wet[i] = the sum of the taps for in[i], gliding every sample; then in[i] is
        written. in and wet may not overlap. */
    void run (const float* in, float* wet, int32_t n, float sampleRate) { step<true> (in, wet, n, sampleRate); }
    /** The same with the rate and swing held where they are. */
    void runHeld (const float* in, float* wet, int32_t n, float sampleRate) { step<false> (in, wet, n, sampleRate); }

    /** Zeroes the line and its write position. */
    void clear() { line.clear(); }
    /** Zeroes the line only. */
    void clearSamples() { line.clearSamples(); }

    float getRate() const { return rate; }
    float getRateTarget() const { return rateTarget; }
    float getDepth() const { return depth; }
    float getDepthTarget() const { return depthTarget; }
    float getTapDelay (int32_t k) const { return tapDelays[size_t (k)]; }
    int32_t getTapCount() const { return tapCount; }
    LfoShape getShape() const { return shape; }

private:
    template <bool glide>
    void step (const float* in, float* wet, int32_t n, float sampleRate);

    ModulatedDelayLine line;
    LfoCounter lfo;
    LfoShape shape = LfoShape::cosine;
    float rate = kStartRate;
    float rateTarget = kStartRate;
    float depth = 0.0f;
    float depthTarget = 0.0f;
    float polarity = 1.0f;
    int32_t tapCount = 2;
    std::array<float, kMaxTaps> tapDelays {};
};
} // namespace DSPLib
