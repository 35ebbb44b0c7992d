#include "LoadedResponse.h"

#include <algorithm>
#include <cstring>

namespace DSPLib
{
LoadedResponse::LoadedResponse (int32_t initialLength)
    : samples (size_t (std::max (initialLength, 1)), 0.0f)
{
    samples[0] = 1.0f;
}

bool LoadedResponse::store (const void* source, int32_t size)
{
    if (source == nullptr || size < int32_t (sizeof (float)))
        return false;
    samples.resize (size_t (size) / sizeof (float));
    std::memcpy (samples.data(), source, samples.size() * sizeof (float));
    return true;
}

int32_t LoadedResponse::sizeInBytes()
{
    std::lock_guard<std::mutex> guard (lock);
    return int32_t (samples.size() * sizeof (float));
}

bool LoadedResponse::read (void* destination, int32_t size)
{
    std::lock_guard<std::mutex> guard (lock);
    const size_t bytes = samples.size() * sizeof (float);
    if (destination == nullptr || size < 0 || size_t (size) < bytes)
        return false;
    std::memcpy (destination, samples.data(), bytes);
    return true;
}
} // namespace DSPLib
