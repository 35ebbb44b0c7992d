#pragma once

#include <cstdint>
#include <memory>

namespace soundtouch
{
class SoundTouch;
}

namespace DSPLib
{
/** A pitch shifter over SoundTouch's time-stretch and resampler, for effects that add a shifted
    copy of a signal (shimmer, octave).

    SoundTouch sizes its buffers as it first meets audio and redesigns its filters (allocating) when
    the rate, channel count or pitch changes. So everything that allocates happens in prepare, off
    the audio thread: the settings, the pitch, and a warm-up run of silence in blocks of the largest
    size the owner will hand it, after which the pipeline is emptied again. process only moves
    samples through buffers that already have their working size. */
class PitchShifter
{
public:
    /** The time-stretch settings (SoundTouch's own meaning). */
    struct Settings
    {
        bool antiAliasFilter = true;
        bool quickSeek = true;
        int32_t sequenceMs = 50;
        int32_t seekWindowMs = 25;
        int32_t overlapMs = 5;
    };

    /** May allocate: the SoundTouch object. Unprepared, process passes its samples through. */
    PitchShifter();
    ~PitchShifter();
    PitchShifter (const PitchShifter&) = delete;
    PitchShifter& operator= (const PitchShifter&) = delete;

    /** Not while processing (it allocates): settings, rate (truncated to an integer), channel
        count, pitch in octaves, then the warm-up with blocks of at most maxBlock frames. */
    void prepare (float sampleRate, int32_t channels, double octaves, int32_t maxBlock, const Settings& settings);

    /** Audio thread: puts numFrames interleaved frames in and takes back up to as many into the
        same buffer; returns how many frames came back (the rest of the buffer is left as it was).
        Blocks longer than maxBlock go through in pieces of maxBlock, each returned into its own
        place, so that the buffers never outgrow their warm-up size. */
    int32_t process (float* frames, int32_t numFrames);

    /** Audio thread: drops whatever the pipeline holds; its buffers keep their size. */
    void clear();

    bool isPrepared() const { return prepared; }

private:
    std::unique_ptr<soundtouch::SoundTouch> shifter;
    int32_t maxFrames = 0;
    bool prepared = false;
};
} // namespace DSPLib
