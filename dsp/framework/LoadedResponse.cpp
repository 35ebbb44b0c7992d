/*
 * Checks raw bytes as float samples and keeps one accepted block as a response that can be read
 * back whole. A new block is validated before the kept samples are touched, so a refused one
 * changes nothing.
 */
#include "LoadedResponse.h"

#include "IFxCommon.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace DSPLib
{
bool isFloatBlock (const void* source, int32_t size, int32_t maxSamples)
{
    if (size < 0 || size % int32_t (sizeof (float)) != 0 || size / int32_t (sizeof (float)) > maxSamples)
        return false;
    if (size == 0)
        return true;
    if (source == nullptr)
        return false;
    const auto* bytes = static_cast<const unsigned char*> (source);
    for (int32_t offset = 0; offset < size; offset += int32_t (sizeof (float)))
    {
        float sample = 0.0f;
        std::memcpy (&sample, bytes + offset, sizeof (float)); // the caller's bytes need not be aligned
        // Comparisons with NaN are false, so the negated form rejects it where a plain > would let
        // it through.
        if (! (std::fabs (sample) <= kMaxLoadedSampleMagnitude)) // also NaN
            return false;
    }
    return true;
}

bool copyLoadedData (IFxCommon& source, IFxCommon& target, int32_t id)
{
    const int32_t size = source.loadedDataSize (id);
    if (size <= 0)
        return false;
    std::vector<unsigned char> block (static_cast<size_t> (size));
    return source.readLoadedData (id, block.data(), size) && target.loadData (id, block.data(), size);
}

LoadedResponse::LoadedResponse (int32_t initialLength)
    : samples (size_t (std::clamp (initialLength, 1, kMaxSamples)), 0.0f)
{
    // The clamp guarantees at least one element, even for an initial length of 0.
    samples[0] = 1.0f;
}

bool LoadedResponse::store (const void* source, int32_t size)
{
    // Runs with the lock already held by load; std::mutex is not recursive, so locking again here
    // would be an error.
    if (size == 0 || ! isFloatBlock (source, size, kMaxSamples))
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
    // The sign is tested before the cast, since -1 would turn into a huge size_t and pass.
    if (destination == nullptr || size < 0 || size_t (size) < bytes)
        return false;
    std::memcpy (destination, samples.data(), bytes);
    return true;
}
} // namespace DSPLib
