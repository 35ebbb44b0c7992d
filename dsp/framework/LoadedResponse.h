#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

namespace DSPLib
{
class IFxCommon;

/** Whether size bytes at source hold a block of 32-bit float samples that a class may load: a
    whole number of floats, at most maxSamples of them, each finite and within
    ±kMaxLoadedSampleMagnitude. Anything else (a stray byte count, NaN, a bit pattern that reads as
    1e38) is not audio data. An empty block passes; null passes only when empty. */
bool isFloatBlock (const void* source, int32_t size, int32_t maxSamples);

/** Far beyond any response or curve (a 16-bit sample value stored as a float is 32767), yet small
    enough that a full-scale signal through 2048 such taps stays finite. */
constexpr float kMaxLoadedSampleMagnitude = 1.0e9f;

/** Control thread, while neither processes: gives target the loaded block id that source holds
    (read back whole and loaded again), so that an added channel carries it too. False when source
    holds none or target refuses it. */
bool copyLoadedData (IFxCommon& source, IFxCommon& target, int32_t id);

/** A float response that control threads load (an impulse response, a FIR) and read back whole,
    guarded by its own lock. It starts as a unit impulse. The audio thread never touches it: an
    owner hands the samples on (for example to a FirConvolver) from inside load or withSamples. */
class LoadedResponse
{
public:
    /** Longest response kept: about 22 s at 48 kHz. */
    static constexpr int32_t kMaxSamples = 1 << 20;

    explicit LoadedResponse (int32_t initialLength);

    /** Keeps size / 4 floats from source, then calls use (samples, count) under the lock. Refuses
        what isFloatBlock refuses and an empty block (an empty one would leave nothing to convolve
        with), and keeps the previous response. */
    template <typename Use>
    bool load (const void* source, int32_t size, Use&& use)
    {
        std::lock_guard<std::mutex> guard (lock);
        if (! store (source, size))
            return false;
        use (samples.data(), int32_t (samples.size()));
        return true;
    }

    /** Calls use (samples, count) under the lock. */
    template <typename Use>
    void withSamples (Use&& use)
    {
        std::lock_guard<std::mutex> guard (lock);
        use (samples.data(), int32_t (samples.size()));
    }

    int32_t sizeInBytes();
    /** Copies the whole response when size holds it; false otherwise, writing nothing. */
    bool read (void* destination, int32_t size);

private:
    bool store (const void* source, int32_t size);

    std::mutex lock;
    std::vector<float> samples;
};
} // namespace DSPLib
