#pragma once

#include "FiltBiQuad.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace soundtouch
{
class SoundTouch;
}

namespace DSPLib
{
/** A pitch shifter over SoundTouch's time-stretch, for effects that add a shifted copy of a signal
    (shimmer, octave, whammy, harmony).

    SoundTouch shifts a pitch by stretching the time and resampling; it redesigns its resampler's
    filter (allocating) on every pitch change, while a tempo change only moves indices. So this
    shifter keeps SoundTouch at pitch 1 and stretches the time by the pitch factor, and resamples
    by that factor itself with a cubic interpolator and a band limit of its own: a pitch change on
    the audio thread costs a filter design and no allocation.

    Everything that allocates happens in prepare, off the audio thread: the settings, the work
    buffers, and a warm-up run of silence at both ends of the pitch range in blocks of the largest
    size the owner will hand it, after which the pipeline is emptied again. process only moves
    samples through buffers that already have their working size. */
class PitchShifter
{
public:
    /** The time-stretch settings (SoundTouch's own meaning); antiAliasFilter band-limits the
        resampling. */
    struct Settings
    {
        bool antiAliasFilter = true;
        bool quickSeek = true;
        int32_t sequenceMs = 50;
        int32_t seekWindowMs = 25;
        int32_t overlapMs = 5;
    };

    /** The pitches setOctaves may reach, in octaves; prepare warms the buffers up for both ends. */
    struct Range
    {
        double lowestOctaves = -2.0;
        double highestOctaves = 2.0;
    };

    /** May allocate: the SoundTouch object. Unprepared, process passes its samples through. */
    PitchShifter();
    ~PitchShifter();
    PitchShifter (const PitchShifter&) = delete;
    PitchShifter& operator= (const PitchShifter&) = delete;

    /** Not while processing (it allocates): settings, rate (truncated to an integer), channel
        count, pitch in octaves, then the warm-up with blocks of at most maxBlock frames. The range
        is widened to take in the pitch. */
    void prepare (float sampleRate, int32_t channels, double octaves, int32_t maxBlock, const Settings& settings,
                  Range range);
    /** As above, for pitches from two octaves down to two octaves up. */
    void prepare (float sampleRate, int32_t channels, double octaves, int32_t maxBlock, const Settings& settings);

    /** Audio thread, no allocation: the pitch from the next frame on, clamped to the prepared range. */
    void setOctaves (double octaves);
    double getOctaves() const { return octaves; }

    /** Audio thread: puts numFrames interleaved frames in and takes back up to as many into the
        same buffer; returns how many frames came back. The frames that came back fill the start of
        the buffer; the rest of the buffer is left as it was. Blocks longer than maxBlock go
        through in pieces of maxBlock, so that the buffers never outgrow their warm-up size. */
    int32_t process (float* frames, int32_t numFrames);

    /** Audio thread: drops whatever the pipeline holds; its buffers keep their size. */
    void clear();

    bool isPrepared() const { return prepared; }

private:
    /** The resampler's lowpass, two Butterworth sections per channel. */
    struct BandLimit
    {
        std::vector<FiltBiQuad> sections;
        void design (float cutoff, float sampleRate);
        float tick (int32_t channel, float x);
        void reset();
    };

    void applyRatio();
    /** Resamples what the stretch holds into out, at most wanted frames; returns how many. */
    int32_t resampleInto (float* out, int32_t wanted);

    std::unique_ptr<soundtouch::SoundTouch> shifter;
    std::vector<float> stretched;
    BandLimit beforeResampling;
    BandLimit afterResampling;
    Range range;
    Settings settings;
    double octaves = 0.0;
    double ratio = 1.0;
    double readPosition = 1.0;
    int32_t heldFrames = 1;
    int32_t capacityFrames = 0;
    int32_t channels = 1;
    int32_t maxFrames = 0;
    float rate = 44100.0f;
    bool prepared = false;
};
} // namespace DSPLib
