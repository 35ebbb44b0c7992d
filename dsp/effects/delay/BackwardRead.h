#pragma once

#include "DelayLine.h"

#include <cmath>
#include <cstdint>

namespace DSPLib
{
/** The read of the reverse delays: a position that runs backwards through a memory while the write
    runs forwards, so the two close in by two samples per sample. When the read reaches or
    crosses the delay point (ceil(d) samples behind the newest sample; crossing, so that odd and
    even delays both give segments of about d / 2), the next segment starts at the newest sample,
    crossfaded over the power fade's length with the window r·((1 − s) + s·r), r = k / fade length:
    s = 0 is linear, s = 1 squared. So each segment plays the samples recorded before it started,
    newest first. Audio thread. */
class BackwardRead
{
public:
    /** Where one sample's read comes from: one slot at full weight, or during a crossfade the
        outgoing and the incoming slot with their window gains. */
    struct Taps
    {
        int32_t outgoing = 0;
        int32_t incoming = 0;
        float outgoingGain = 1.0f;
        float incomingGain = 0.0f;
    };

    /** Audio thread, after the write: this sample's taps for delay d (with the crossfade over
        fadeLength samples of window shape s), then the read moves on one sample backwards. */
    Taps step (const DelayLine& line, float d, float fadeLength, float shape)
    {
        const int32_t newest = line.indexBehindNewest (0);
        const int32_t meetingAge = line.boundWhole (int32_t (std::ceil (d)));
        const auto fade = int32_t (fadeLength);
        if (! crossfading && line.wrap (newest - readIndex) >= meetingAge)
        {
            if (fade < 1)
            {
                readIndex = newest;
            }
            else
            {
                crossfading = true;
                fadeInIndex = 0;
                fadeOutIndex = fade - 1;
                incomingIndex = newest;
            }
        }
        Taps taps;
        taps.outgoing = readIndex;
        taps.incoming = readIndex;
        readIndex = line.wrap (readIndex - 1);
        if (! crossfading)
            return taps;
        taps.incoming = incomingIndex;
        taps.incomingGain = window (float (fadeInIndex) / fadeLength, shape);
        taps.outgoingGain = window (float (fadeOutIndex) / fadeLength, shape);
        ++fadeInIndex;
        --fadeOutIndex;
        incomingIndex = line.wrap (incomingIndex - 1);
        if (fadeOutIndex < 0)
        {
            crossfading = false;
            readIndex = incomingIndex;
        }
        return taps;
    }

    /** The value of a line at the taps. */
    static float read (const DelayLine& line, const Taps& taps)
    {
        return taps.incomingGain * line.at (taps.incoming) + taps.outgoingGain * line.at (taps.outgoing);
    }

    /** The read back at slot 0, no crossfade (the memory restarted). */
    void restart()
    {
        readIndex = 0;
        crossfading = false;
    }

    bool isCrossfading() const { return crossfading; }

private:
    static float window (float r, float shape) { return r * ((1.0f - shape) + shape * r); }

    int32_t readIndex = 0;
    int32_t fadeInIndex = 0;
    int32_t fadeOutIndex = 0;
    int32_t incomingIndex = 0;
    bool crossfading = false;
};
} // namespace DSPLib
