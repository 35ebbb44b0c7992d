#pragma once

#include "ChorusTapLine.h"
#include "ModulationBlock.h"
#include "StereoImage.h"

#include <array>
#include <cstdint>

namespace DSPLib
{
/** Tap k (0..3) of a chorus line whose delay knob is value: base b = 1 + 19 value ms, taps at
    b + 2, 4, 9 and 19 ms, in samples at sampleRate (rounded to float). */
float chorusTapDelay (float value, int32_t k, float sampleRate);

/** A stereo modulated multi-tap delay: line 0 on input 0 and line 1 on input 1, each read by up to
    four swinging taps and summed, then widened, cross-panned and mixed with the dry signal. A
    one-channel block runs line 0 alone, without width or pans. A plain member of the effects that
    use it; it works at the rate its owner sets (setSampleRate), never the process-wide one.

    Knob setters (depth, delay, width, pan, mix) ignore values outside 0..1 and keep the previous
    setting. Setters run from the owner's applyParameter or while not processing; process is the
    audio thread and never allocates. */
class ChorusEngine
{
public:
    /** Seconds of delay swing at depth 1. */
    static constexpr float kDepthScale = 0.002f;

    /** Both lines at delay 0.5, depth 0.5, rate target 4 Hz, two taps, width 0.5, mix 0.5, pans
        0 and 1, at 44100 Hz. */
    ChorusEngine();

    /** Not while processing: clears the lines and re-derives the depth targets and tap delays at
        rate. */
    void setSampleRate (float rate);
    void setRate (int32_t line, float hz);
    /** Depth knob 0..1: a swing of up to 2 ms. */
    void setDepth (int32_t line, float value);
    /** A swing in samples directly (kept until the next setDepth or setSampleRate). */
    void setDepthSamples (int32_t line, float samples);
    /** Delay knob 0..1: base b = 1 + 19 v ms, taps at b + 2, 4, 9 and 19 ms. */
    void setDelay (int32_t line, float value);
    /** Tap delay k of a line in seconds, directly (kept until the next setDelay or setSampleRate). */
    void setTapDelaySeconds (int32_t line, int32_t k, double seconds);
    /** Taps read on a line; counts above 4 are ignored. */
    void setTapCount (int32_t line, int32_t n);
    void setWidth (float value);
    void setPan (int32_t line, float value);
    void setMix (float value);
    /** Audio thread: zeroes both lines and their write positions. */
    void clear();

    /** Audio thread: reads input 0 (and 1 when channels > 1), writes output 0 (and 1). Inputs and
        outputs may be the same buffers. */
    void process (const float* const* in, float* const* out, int32_t numSamples, int32_t channels);

    const ChorusTapLine& getLine (int32_t line) const { return lines[size_t (line & 1)]; }
    const StereoImage& getImage() const { return image; }
    float getSampleRate() const { return sampleRate; }

private:
    static bool isKnob (float v) { return v >= 0.0f && v <= 1.0f; }
    void designTaps (int32_t line);

    std::array<ChorusTapLine, 2> lines;
    std::array<float, 2> depthValues { 0.5f, 0.5f };
    std::array<float, 2> delayValues { 0.5f, 0.5f };
    StereoImage image;
    float sampleRate = 44100.0f;
    std::array<std::array<float, kModulationChunk>, 2> wet {};
};
} // namespace DSPLib
