#pragma once

#include "FxCommon.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace DSPLib
{
namespace reverbdetail
{
    /** Zero for a zero or denormal value (all exponent bits clear), so a decaying tail never
        runs on denormal numbers. */
    inline float flushDenormal (float v)
    {
        uint32_t bits;
        std::memcpy (&bits, &v, sizeof bits);
        return (bits & 0x7f800000u) == 0 ? 0.0f : v;
    }
} // namespace reverbdetail

/** One delay line whose output is fed back through a one-pole low-pass (the damping). The buffer
    belongs to the reverb core; this filter only borrows it. */
class CombFilter
{
public:
    /** Borrows length floats of storage that holds capacity floats. */
    void setBuffer (float* storage, int32_t length, int32_t capacity);
    /** Zeroes the active part of the line; the position and the damping state stay. */
    void mute();
    /** Zeroes the active part of the line and the damping state; the position stays. */
    void clear();
    void setFeedback (float value) { feedback = value; }
    void setDamp (float value)
    {
        damp1 = value;
        damp2 = 1.0f - value;
    }
    int32_t getLength() const { return bufsize; }

    float process (float x)
    {
        const float output = reverbdetail::flushDenormal (buffer[bufidx]);
        filterstore = reverbdetail::flushDenormal (filterstore * damp1 + output * damp2);
        buffer[bufidx] = x + filterstore * feedback;
        // ">=": after a change to a shorter length a position past the end reads its slot once
        // more and then wraps.
        if (++bufidx >= bufsize)
            bufidx = 0;
        return output;
    }

private:
    float feedback = 0.0f;
    float filterstore = 0.0f;
    float damp1 = 0.0f;
    float damp2 = 0.0f;
    float* buffer = nullptr;
    int32_t bufsize = 0;
    int32_t bufidx = 0;
};

/** One Schroeder all-pass with a fixed feedback of 0.5. */
class AllpassFilter
{
public:
    void setBuffer (float* storage, int32_t length, int32_t capacity);
    void mute();
    int32_t getLength() const { return bufsize; }

    float process (float x)
    {
        const float delayed = reverbdetail::flushDenormal (buffer[bufidx]);
        buffer[bufidx] = x + delayed * feedback;
        if (++bufidx >= bufsize)
            bufidx = 0;
        return delayed - x;
    }

private:
    float feedback = 0.5f;
    float* buffer = nullptr;
    int32_t bufsize = 0;
    int32_t bufidx = 0;
};

/** The shared reverb core after the published Freeverb design: per channel, eight parallel damped
    combs into four series all-passes. Unlike the published design each channel is fed by its own
    input and heard only as its own network's wet output (no mono sum, no cross term, no dry),
    damping is unscaled, and the tunings are times, scaled to the rate, with an optional exchange
    of the left and right tunings.

    All line storage is allocated once, sized for 96000 Hz; higher rates use the 96000 Hz lengths.
    The owner embeds the core, calls setBufferLengths from its own onSampleRateChanged and then
    processReplace from its block processing. Everything but the constructor runs on the owner's
    audio thread (or while it does not process) and never allocates. */
class revmodel : public FxCommon
{
public:
    static constexpr int kNumCombs = 8;
    static constexpr int kNumAllpasses = 4;
    static constexpr int32_t kMaxRate = 96000;

    /** May allocate: the storage of every line. Lengths stay 0 until setBufferLengths. */
    revmodel();

    int32_t getNumParameters() override { return 0; }

    /** Assigns every filter its storage and its length at sampleRate (at most kMaxRate), then
        mutes. Positions and damping states are kept. */
    void setBufferLengths (int32_t sampleRate);
    /** Exchanges the left and right tunings and re-applies the stored rate. */
    void swapChannelTunings();
    /** Zeroes the active part of every line; positions, damping states and freeze stay. */
    void mute();
    /** Zeroes every active line and every damping state, so nothing of the past (a non-finite
        sample included) is heard again; positions, tunings and settings stay. */
    void reset() override;

    /** v 0..1 maps to a comb feedback of 0.7..0.98. */
    void setRoomSize (float v);
    /** Damping 0..1, unscaled. */
    void setDamp (float v);
    /** v 0..1 maps to a wet gain of 0..3. */
    void setWet (float v);
    /** 0..1; only scales the wet gain, by 0.5..1. */
    void setWidth (float v);
    /** Freeze when v >= 0.5: the tail recirculates undamped at full feedback and new input is shut off. */
    void setMode (float v);
    /** Derives the values in use from the values as set and hands them to the combs. */
    void update();

    /** Left network over in[0] into out[0], then, only for exactly two channels, the right network
        over in[1] into out[1]. out may equal in. Silent until the lines are sized. */
    void processReplace (float** in, float** out, int32_t numChannels, int32_t numSamples);

    int32_t getCombLength (int channel, int index) const { return combs[size_t (channel)][size_t (index)].getLength(); }
    int32_t getAllpassLength (int channel, int index) const { return allpasses[size_t (channel)][size_t (index)].getLength(); }

protected:
    /** The core run as an effect on its own: the left network only. */
    void processChannels (float** in, float** out, int32_t numSamples) override;

private:
    static constexpr int kLeft = 0;
    static constexpr int kRight = 1;

    void processChannel (int channel, const float* in, float* out, int32_t numSamples);

    float gain = 0.0f;
    float roomSize = 0.0f;
    float roomSize1 = 0.0f;
    float damp = 0.0f;
    float damp1 = 0.0f;
    float wet = 0.0f;
    float wet1 = 0.0f;
    float width = 0.0f;
    float mode = 0.0f;

    std::array<std::array<CombFilter, kNumCombs>, 2> combs;
    std::array<std::array<AllpassFilter, kNumAllpasses>, 2> allpasses;
    // Storage per filter and per tuning side (left, right), sized for kMaxRate.
    std::array<std::array<std::vector<float>, 2>, kNumCombs> combStorage;
    std::array<std::array<std::vector<float>, 2>, kNumAllpasses> allpassStorage;

    bool swapped = false;
    bool sized = false;
    int32_t sampleRate = 44100;
};
} // namespace DSPLib
