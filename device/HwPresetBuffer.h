#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace qm::device
{
/** One preset record of the unit: at most kCapacity bytes from offset 0, and how many of them are
    valid (0: no record). Bytes past the length are not part of the record; nothing clears them.
    A plain value, copied whole between sessions; one thread at a time. */
struct HwPresetBuffer
{
    static constexpr std::size_t kCapacity = 4096;

    std::array<uint8_t, kCapacity> bytes {};
    uint64_t length = 0;

    /** Length 0; the bytes stay as they are. */
    void clear() { length = 0; }

    /** Copies count bytes to the end of the record. False, changing nothing, when they would pass
        the capacity. */
    bool append (const void* source, std::size_t count);

    /** Copies count bytes to offset 0 and makes them the record. Nothing changes when source is
        null; false, changing nothing, when count passes the capacity. */
    bool assign (const void* source, std::size_t count);

    /** The 8-bit wrapping sum of the valid bytes (0 for an empty record). */
    uint8_t byteSum() const;
};
} // namespace qm::device
