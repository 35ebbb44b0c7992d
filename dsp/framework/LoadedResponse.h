#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

namespace DSPLib
{
/** A float response that control threads load (an impulse response, a FIR) and read back whole,
    guarded by its own lock. It starts as a unit impulse. The audio thread never touches it: an
    owner hands the samples on (for example to a FirConvolver) from inside load or withSamples. */
class LoadedResponse
{
public:
    explicit LoadedResponse (int32_t initialLength);

    /** Keeps size / 4 floats from source, then calls use (samples, count) under the lock. Refuses
        null or less than one float and keeps the previous response: an empty one would leave
        nothing to convolve with. */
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
