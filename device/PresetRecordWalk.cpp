#include "PresetRecordWalk.h"

#include "RecordCursor.h"

#include <algorithm>

namespace qm::device
{
RecordReader readerOf (const HwPresetBuffer& record, std::size_t position)
{
    const std::size_t valid = std::size_t (std::min<uint64_t> (record.length, HwPresetBuffer::kCapacity));
    return RecordReader (record.bytes.data(), valid, position);
}

RecordLayout walkRecord (const HwPresetBuffer& record)
{
    RecordLayout layout;
    RecordReader reader = readerOf (record);

    layout.metaLength = reader.u32();
    if (! reader.ok())
        return layout;
    layout.hasMeta = true;
    if (! reader.skip (layout.metaLength))
        return layout;

    layout.templateAt = reader.tell();
    layout.templateLength = reader.u32();
    if (! reader.ok() || ! reader.skip (layout.templateLength))
        return layout;
    layout.hasTemplate = true;

    reader.u32(); // the data length: the blocks say how long they are
    layout.statedBlockCount = reader.u32();
    if (! reader.ok())
        return layout;
    layout.hasData = true;

    // Never more blocks than the bytes left could hold (four header bytes each).
    layout.blocks.reserve (std::min<std::size_t> (layout.statedBlockCount, reader.remaining() / 4));
    for (uint32_t b = 0; b < layout.statedBlockCount; ++b)
    {
        RecordBlock block;
        block.code = reader.u8();
        block.active = reader.u8() != 0;
        block.parameterCount = reader.u8();
        const uint8_t hasArray = reader.u8();
        // A has-array flag other than 0 or 1, or one without a parameter to be, says the record
        // is not what it claims: nothing after it can be placed.
        if (! reader.ok() || hasArray > 1 || hasArray > block.parameterCount)
            return layout;
        block.hasArray = hasArray == 1;
        block.scalarCount = uint32_t (block.parameterCount - hasArray);
        block.scalarsAt = reader.tell();
        if (! reader.skip (uint64_t (block.scalarCount) * 4))
            return layout;
        if (block.hasArray)
        {
            const uint32_t arrayBytes = reader.u32();
            block.arrayAt = reader.tell();
            if (! reader.ok() || arrayBytes % 4 != 0 || ! reader.skip (arrayBytes))
                return layout;
            block.arrayCount = arrayBytes / 4;
        }
        layout.blocks.push_back (block);
    }
    layout.whole = true;
    return layout;
}
} // namespace qm::device
