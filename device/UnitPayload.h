#pragma once

#include "RecordCursor.h"
#include "SysExFrame.h"

#include <array>
#include <cstdint>

namespace qm::device
{
/** The one buffer a request payload is built in: cleared, kPayloadCapacity bytes. */
struct UnitPayloadBuffer
{
    std::array<uint8_t, kPayloadCapacity> storage {};
};

/** Writes a request payload, little-endian, into its own cleared 768-byte buffer. A field that
    would pass the end is not written and fails the whole payload (ok() is false), so a list or
    text too long for one request is refused before anything is sent. Not copyable: the writer
    points into its own buffer. One thread. */
class UnitPayloadWriter : private UnitPayloadBuffer, public RecordWriter
{
public:
    UnitPayloadWriter() : UnitPayloadBuffer {}, RecordWriter (storage.data(), storage.size()) {}
    UnitPayloadWriter (const UnitPayloadWriter&) = delete;
    UnitPayloadWriter& operator= (const UnitPayloadWriter&) = delete;

    const uint8_t* data() const { return storage.data(); }
    uint8_t* data() { return storage.data(); }
    int size() const { return int (tell()); }
    static constexpr int capacity() { return kPayloadCapacity; }

    /** Takes the written bytes of a buffer writer that filled data() from the start (its result:
        the bytes written, 0 or less when they did not fit, which fails the payload). */
    void claim (int written) { reserve (written > 0 ? std::size_t (written) : std::size_t (capacity()) + 1); }
};

/** Reads a reply payload from the start of its 768-byte buffer. The unpacked buffer is cleared
    before each reply, so fixed-position fields that the reply does not carry read as zeros. */
inline RecordReader readFixedFields (const std::array<uint8_t, kPayloadCapacity>& payload)
{
    return RecordReader (payload.data(), payload.size());
}

/** Reads only the bytes the reply carried: for fields whose length the reply itself gives. */
inline RecordReader readCarriedBytes (const std::array<uint8_t, kPayloadCapacity>& payload, int length)
{
    return RecordReader (payload.data(), std::size_t (length < 0 ? 0 : length));
}
} // namespace qm::device
