#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace qm::device
{
/** Reads little-endian fields of a byte record, never past its end: a read that would pass it
    fails, and every read after a failure fails too, so a walk checks once at the end of a step. */
class RecordReader
{
public:
    RecordReader (const uint8_t* bytes, std::size_t size, std::size_t position = 0)
        : bytes (bytes), size (size), position (position), failed (position > size)
    {
    }

    bool ok() const { return ! failed; }
    std::size_t tell() const { return position; }
    /** Bytes left before the end. */
    std::size_t remaining() const { return failed ? 0 : size - position; }

    uint8_t u8()
    {
        uint8_t value = 0;
        read (&value, 1);
        return value;
    }

    uint32_t u32()
    {
        uint8_t b[4] = {};
        read (b, 4);
        return uint32_t (b[0]) | uint32_t (b[1]) << 8 | uint32_t (b[2]) << 16 | uint32_t (b[3]) << 24;
    }

    float f32()
    {
        const uint32_t raw = u32();
        float value;
        std::memcpy (&value, &raw, sizeof (value));
        return value;
    }

    /** Moves on by count bytes (which must exist). */
    bool skip (uint64_t count)
    {
        if (failed || count > size - position)
            return fail();
        position += std::size_t (count);
        return true;
    }

    /** Moves to an absolute position inside the record. */
    bool seek (uint64_t target)
    {
        if (failed || target > size)
            return fail();
        position = std::size_t (target);
        return true;
    }

private:
    void read (void* destination, std::size_t count)
    {
        if (failed || count > size - position)
        {
            fail();
            return;
        }
        std::memcpy (destination, bytes + position, count);
        position += count;
    }

    bool fail()
    {
        failed = true;
        return false;
    }

    const uint8_t* bytes;
    std::size_t size;
    std::size_t position;
    bool failed;
};

/** Writes little-endian fields into a byte record, never past its capacity: a write that would pass
    it fails and writes nothing, and every write after a failure fails too. */
class RecordWriter
{
public:
    RecordWriter (uint8_t* bytes, std::size_t capacity, std::size_t position = 0)
        : bytes (bytes), capacity (capacity), position (position), failed (position > capacity)
    {
    }

    bool ok() const { return ! failed; }
    std::size_t tell() const { return position; }

    void u8 (uint8_t value) { write (&value, 1); }

    void u32 (uint32_t value)
    {
        const uint8_t b[4] = { uint8_t (value), uint8_t (value >> 8), uint8_t (value >> 16), uint8_t (value >> 24) };
        write (b, 4);
    }

    void f32 (float value)
    {
        uint32_t raw;
        std::memcpy (&raw, &value, sizeof (raw));
        u32 (raw);
    }

    void bytesFrom (const void* source, std::size_t count) { write (source, count); }

    /** Claims count bytes to be written later (through a writer placed at the returned offset). */
    std::size_t reserve (std::size_t count)
    {
        const std::size_t start = position;
        if (failed || count > capacity - position)
            failed = true;
        else
            position += count;
        return start;
    }

private:
    void write (const void* source, std::size_t count)
    {
        if (failed || count > capacity - position)
        {
            failed = true;
            return;
        }
        std::memcpy (bytes + position, source, count);
        position += count;
    }

    uint8_t* bytes;
    std::size_t capacity;
    std::size_t position;
    bool failed;
};
} // namespace qm::device
