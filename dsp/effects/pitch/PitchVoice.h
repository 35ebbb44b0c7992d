#pragma once

#include "framework/PitchShifter.h"

#include <cstdint>

namespace DSPLib
{
/** What a shifted voice holds where the shifter has not delivered yet (its latency, and blocks its
    output does not line up with). */
enum class Undelivered
{
    silence, ///< zeros: no foreign audio, no stale block
    dry      ///< the voice's own input
};

/** One pitch-shifted voice on the shared pitch shifter: mono, any block length (in pieces of
    kMaxBlock), pitch set on the audio thread. A voice that was left unfed (a muted voice, a pedal at
    rest, a power cycle) starts empty when it is fed again, so that audio queued before the gap
    never comes out after it. */
class PitchVoice
{
public:
    static constexpr int32_t kMaxBlock = 256;

    /** Not while processing (allocates in the shifter): rate, pitch and the pitch range the voice
        may glide over, in octaves, and SoundTouch's sequence, seek window and overlap in ms. */
    void prepare (float sampleRate, double octaves, PitchShifter::Range range, int32_t sequenceMs,
                  int32_t seekWindowMs, int32_t overlapMs);

    /** Audio thread, no allocation. */
    void setOctaves (double octaves) { shifter.setOctaves (octaves); }
    double getOctaves() const { return shifter.getOctaves(); }

    /** Audio thread: out = in shifted (in and out may be one buffer), the undelivered positions
        filled as asked. Returns how many samples the shifter delivered. */
    int32_t process (const float* in, float* out, int32_t n, Undelivered fill);

    /** Audio thread: this block the voice is not fed; the next feed starts empty. */
    void skip() { fedLastBlock = false; }

    /** Audio thread: empties the shifter. */
    void reset();

private:
    PitchShifter shifter;
    bool fedLastBlock = false;
};
} // namespace DSPLib
