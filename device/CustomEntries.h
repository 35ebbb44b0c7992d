#pragma once

#include "RecordCursor.h"

#include <cstdint>
#include <vector>

namespace qm::device
{
/** The records of the unit's three assignment tables. Each travels packed, little-endian, in the
    field order below; writeTo and readFrom are that wire form. Plain values; one thread at a time. */

/** A MIDI control change the unit maps to one of its controls. Key: kind and controller number. */
struct CustomCCEntry
{
    static constexpr int kWireSize = 6;
    uint8_t kind = 0;
    uint8_t controlNumber = 0;
    /** The unit control code the controller drives. */
    int32_t knob = 0;

    void writeTo (RecordWriter& out) const;
    static CustomCCEntry readFrom (RecordReader& in);
    bool sameKey (const CustomCCEntry& other) const { return kind == other.kind && controlNumber == other.controlNumber; }
    bool operator== (const CustomCCEntry& other) const { return sameKey (other) && knob == other.knob; }
};

/** A MIDI program change the unit maps to a preset position. Key: kind and program number. */
struct CustomPCEntry
{
    static constexpr int kWireSize = 10;
    uint8_t kind = 0;
    uint8_t presetNumber = 0;
    int32_t type = 0;
    int32_t model = 0;

    void writeTo (RecordWriter& out) const;
    static CustomPCEntry readFrom (RecordReader& in);
    bool sameKey (const CustomPCEntry& other) const { return kind == other.kind && presetNumber == other.presetNumber; }
    bool operator== (const CustomPCEntry& other) const
    {
        return sameKey (other) && type == other.type && model == other.model;
    }
};

/** A switch or knob of the unit assigned to a block parameter. Key: the custom id. */
struct CustomSwitchKnobEntry
{
    static constexpr int kWireSize = 16;
    int32_t customId = 0;
    int32_t actionType = 0;
    int32_t dspBlockCode = 0;
    int32_t dspParamIndex = 0;

    void writeTo (RecordWriter& out) const;
    static CustomSwitchKnobEntry readFrom (RecordReader& in);
    bool sameKey (const CustomSwitchKnobEntry& other) const { return customId == other.customId; }
    bool operator== (const CustomSwitchKnobEntry& other) const
    {
        return customId == other.customId && actionType == other.actionType && dspBlockCode == other.dspBlockCode
               && dspParamIndex == other.dspParamIndex;
    }
};

/** The kind the application writes in the CC and PC entries it sends. */
constexpr uint8_t kApplicationEntryKind = 2;

/** A table on the wire: i32 n, then the n entries. Writes into out (capacity bytes); the bytes
    written, or 0 (the table does not fit: nothing usable was written). */
template <typename Entry>
int writeEntryTable (const std::vector<Entry>& entries, uint8_t* out, int capacity)
{
    RecordWriter writer (out, std::size_t (capacity));
    writer.u32 (uint32_t (entries.size()));
    for (const auto& entry : entries)
        entry.writeTo (writer);
    return writer.ok() ? int (writer.tell()) : 0;
}

/** Reads a table whose length must be exactly 4 + n entries; false (entries empty) otherwise. */
template <typename Entry>
bool readEntryTable (const uint8_t* payload, int length, std::vector<Entry>& entries)
{
    entries.clear();
    RecordReader reader (payload, std::size_t (length < 0 ? 0 : length));
    const uint32_t count = reader.u32();
    if (! reader.ok() || uint64_t (length) != 4 + uint64_t (count) * Entry::kWireSize)
        return false;
    for (uint32_t i = 0; i < count; ++i)
        entries.push_back (Entry::readFrom (reader));
    return reader.ok();
}

/** The key lists of a table read: i32 n, then per entry its key only (kind and number, or the
    custom id). The bytes written, or 0 when they do not fit. */
int writeCCKeys (const std::vector<CustomCCEntry>& keys, uint8_t* out, int capacity);
int writePCKeys (const std::vector<CustomPCEntry>& keys, uint8_t* out, int capacity);
int writeSwitchKnobKeys (const std::vector<CustomSwitchKnobEntry>& keys, uint8_t* out, int capacity);
} // namespace qm::device
