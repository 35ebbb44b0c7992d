#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace DSPLib
{
/** The early-reflection network the room and reverb effects share: a recirculating line of 2048
    floats read by six weighted taps, whose sum is both the early-reflection output and, scaled by
    the feedback, added back into the line with the input.

    The tap delays are sample counts: the fixed set (the same counts at every rate) or a set the
    owner derives from its rate; every delay is held inside the line. The owner sets them on a rate
    change and runs process on its audio thread; nothing here allocates. */
class EarlyReflectionLine
{
public:
    static constexpr int32_t kLength = 2048;
    static constexpr int kNumTaps = 6;
    using Delays = std::array<int32_t, kNumTaps>;

    /** The fixed delays in samples, tap by tap. */
    static constexpr Delays kFixedDelays { 149, 517, 471, 142, 43, 104 };
    static constexpr std::array<float, kNumTaps> kWeights { 0.490154f, 0.48868f, 0.47646f, 0.463416f, 0.439657f, 0.424322f };
    /** The rate at which the fixed delays were measured. */
    static constexpr double kFixedDelayRate = 44100.0;

    /** The fixed delays scaled to rate: int (rate · delay / 44100), the product in single and the
        division in double precision. Not yet held to the line. */
    static Delays delaysScaledTo (float rate);

    /** Not while processing: takes delays, each held to 0 .. kLength − 1. */
    void setDelays (const Delays& delays);
    int32_t getDelay (int tap) const { return delays[size_t (tap)]; }

    /** Zeroes the line; the write position stays. */
    void clear();
    /** Zeroes the line and starts writing at its beginning again. */
    void restart();

    /** Audio thread: one sample of input u; returns the early-reflection value, and writes
        u + feedback · early into the line. */
    float tick (double u, double feedback)
    {
        float early = 0.0f;
        for (int k = 0; k < kNumTaps; ++k)
        {
            int32_t position = writeIndex - delays[size_t (k)];
            if (position < 0)
                position += kLength;
            early += line[size_t (position)] * kWeights[size_t (k)];
        }
        line[size_t (writeIndex)] = float (u + double (early) * feedback);
        if (++writeIndex == kLength)
            writeIndex = 0;
        return early;
    }

    /** Audio thread: n samples of one input into early (which may be the input). */
    void process (const float* in, float* early, int32_t n, double feedback);
    /** Audio thread: n samples fed with the mean of two inputs into early. */
    void processMean (const float* left, const float* right, float* early, int32_t n, double feedback);

private:
    std::array<float, kLength> line {};
    Delays delays = kFixedDelays;
    int32_t writeIndex = 0;
};
} // namespace DSPLib
