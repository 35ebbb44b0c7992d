#pragma once

#include <cstdint>

namespace DSPLib
{
/** The polyphonic octaver's swell: an envelope follower (100 /s up, 50 /s down) opens a gate that
    rises with the swell time constant while the envelope is above 0.001 of full scale and falls at
    50 /s below it, so each note onset fades in. */
class SwellGate
{
public:
    /** Not while processing: the follower's and the fall's coefficients for the rate. */
    void prepare (float sampleRate);
    /** Audio thread: the rise time constant in ms (1 to 6000). */
    void setRiseMs (double ms, float sampleRate);

    /** Audio thread: x (in place) through the gate. */
    void process (float* x, int32_t n);
    /** Audio thread: closes the gate and forgets the envelope. */
    void reset();

private:
    static constexpr float kThreshold = 0.001f;
    float attack = 0.0f, release = 0.0f, rise = 0.0f, fall = 0.0f;
    float envelope = 0.0f, gate = 0.0f;
};
} // namespace DSPLib
