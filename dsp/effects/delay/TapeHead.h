#pragma once

#include "DelayLine.h"
#include "DelayModulation.h"
#include "ModulatedLineRead.h"

namespace DSPLib
{
/** One playback head of the pedal-designer tape echo: its own memory, a delay that glides 0.1 % of
    the way per sample (ten times slower than the line modes, so the per-block wow bends the pitch
    gently), its own cosine modulation, and its own feedback of its last output. Audio thread,
    except construction. */
class TapeHead
{
public:
    /** Not on the audio thread: a cleared memory of DelayLine::kLength samples. */
    TapeHead();

    /** Audio thread: the delay the head glides to, in samples (its time plus the block's wow). */
    void setDelay (float samples) { read.glide.target = samples; }
    void setFeedback (float gain) { feedback = gain; }

    /** Audio thread: records x plus the fed-back last output and returns the next output, read at
        the glided delay plus the head's modulation of depthTarget samples at rateTarget Hz. */
    float tick (float x, float depthTarget, float rateTarget, float sampleRate)
    {
        return last = read.step (line, x + feedback * last, modulation, depthTarget, rateTarget, sampleRate);
    }

    /** Audio thread: silent memory from index 0, the delay back at 0 and no fed-back output; the
        modulation keeps running. */
    void reset();

    float getGlidedDelay() const { return read.glide.current; }
    float getFeedback() const { return feedback; }

private:
    DelayLine line;
    ModulatedLineRead read;
    DelayModulation modulation;
    float feedback = 0.0f;
    float last = 0.0f;
};
} // namespace DSPLib
