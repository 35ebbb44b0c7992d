#pragma once

#include <cstdint>

namespace DSPLib
{
/** One channel's worth of floats, either owned (allocated by resize) or attached to outside memory.
    Resizing to the current size neither allocates nor clears, so per-block resizing is free while
    the block size stays the same. */
class FloatBuffer
{
public:
    FloatBuffer() = default;
    ~FloatBuffer();

    FloatBuffer (const FloatBuffer&) = delete;
    FloatBuffer& operator= (const FloatBuffer&) = delete;
    FloatBuffer (FloatBuffer&& other) noexcept;
    FloatBuffer& operator= (FloatBuffer&& other) noexcept;

    /** May allocate: when n differs from the size, frees owned data and owns n zeros. */
    float* resize (int32_t n);
    /** Frees owned data, then refers to n outside floats without owning them. */
    void attach (float* pointer, int32_t n);
    /** Zero-fills the buffer when it has data. */
    void clear();
    /** Frees owned data and returns to the empty, unowned state. */
    void release();

    float* getData() const { return data; }
    int32_t getSize() const { return size; }
    bool isOwned() const { return owned; }

    float& operator[] (int32_t i) const { return data[i]; }

private:
    int32_t size = 0;
    float* data = nullptr;
    bool owned = false;
};
} // namespace DSPLib
