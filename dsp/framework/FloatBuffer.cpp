/*
 * Holds one float array plus a flag telling whether it must be deleted. Destruction, move
 * assignment, attaching and resizing to a new length all pass through release, the one place that
 * frees memory; a borrowed array is merely forgotten.
 */
#include "FloatBuffer.h"

#include <algorithm>
#include <utility>

namespace DSPLib
{
FloatBuffer::~FloatBuffer()
{
    release();
}

FloatBuffer::FloatBuffer (FloatBuffer&& other) noexcept
    : size (std::exchange (other.size, 0)),
      data (std::exchange (other.data, nullptr)),
      owned (std::exchange (other.owned, false))
{
}

FloatBuffer& FloatBuffer::operator= (FloatBuffer&& other) noexcept
{
    // A self-move must be skipped, since release would free the very data about to be taken.
    if (this != &other)
    {
        release();
        size = std::exchange (other.size, 0);
        data = std::exchange (other.data, nullptr);
        owned = std::exchange (other.owned, false);
    }
    return *this;
}

float* FloatBuffer::resize (int32_t n)
{
    if (n == size)
        return data;

    release();
    if (n > 0)
    {
        // Flag and size are set after new succeeds, so a throwing allocation leaves the buffer
        // empty.
        data = new float[static_cast<size_t> (n)]();
        owned = true;
        size = n;
    }
    return data;
}

void FloatBuffer::attach (float* pointer, int32_t n)
{
    release();
    data = pointer;
    size = pointer != nullptr ? std::max (n, 0) : 0;
}

void FloatBuffer::clear()
{
    if (data != nullptr)
        std::fill (data, data + size, 0.0f);
}

void FloatBuffer::release()
{
    if (owned)
        delete[] data;
    data = nullptr;
    size = 0;
    owned = false;
}
} // namespace DSPLib
