#pragma once

#include "HwPresetBuffer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qm::device
{
/** Most values an array parameter carries in a record. */
inline constexpr uint32_t kMaxArrayValues = 512;

/** One block of a record's data section, read whole: where its values sit in the record. */
struct RecordBlock
{
    uint8_t code = 0;
    bool active = false;
    uint8_t parameterCount = 0;
    bool hasArray = false;
    /** Offset of the first scalar value and how many there are (parameterCount - hasArray). */
    std::size_t scalarsAt = 0;
    uint32_t scalarCount = 0;
    /** Offset of the first array value and how many there are (the array byte length / 4). */
    std::size_t arrayAt = 0;
    uint32_t arrayCount = 0;
};

/** The sections of a record as its length fields give them. The record comes from the unit and
    carries no check of its own, so the walk trusts a length field only as far as the record's valid
    bytes reach: a field that points past them ends the walk, and what was read whole before it is
    all there is. */
struct RecordLayout
{
    /** The meta length field, when the record holds it. */
    bool hasMeta = false;
    uint32_t metaLength = 0;
    /** Offset and length of the template section, when the record reaches it. */
    bool hasTemplate = false;
    std::size_t templateAt = 0;
    uint32_t templateLength = 0;
    /** The block count as the record states it, and the blocks read whole, in record order. */
    bool hasData = false;
    uint32_t statedBlockCount = 0;
    std::vector<RecordBlock> blocks;
    /** True when every section and block the fields announce was inside the record. */
    bool whole = false;
};

/** Any thread, pure: walks meta, template and data sections and every block, never reading
    outside the valid bytes (nor past the capacity, whatever the length says). */
RecordLayout walkRecord (const HwPresetBuffer& record);

/** A reader over the record's valid bytes only. */
class RecordReader;
RecordReader readerOf (const HwPresetBuffer& record, std::size_t position = 0);
} // namespace qm::device
