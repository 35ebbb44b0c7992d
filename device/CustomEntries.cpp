/*
 * Turns the three kinds of assignment entry into bytes and back, and writes the shorter lists that
 * carry entry keys without their values. Each writeTo and its readFrom mirror each other field by
 * field, so a change of order or width on one side must be made on the other and in kWireSize. The
 * key lists share one template that writes the count first and leaves the choice of key fields to
 * a small lambda.
 */
#include "CustomEntries.h"

namespace qm::device
{
void CustomCCEntry::writeTo (RecordWriter& out) const
{
    out.u8 (kind);
    out.u8 (controlNumber);
    // The cast keeps the bit pattern, so a negative code survives the trip: -1 goes out as
    // 0xFFFFFFFF and readFrom turns it back into -1.
    out.u32 (uint32_t (knob));
}

CustomCCEntry CustomCCEntry::readFrom (RecordReader& in)
{
    CustomCCEntry entry;
    entry.kind = in.u8();
    entry.controlNumber = in.u8();
    entry.knob = int32_t (in.u32());
    return entry;
}

void CustomPCEntry::writeTo (RecordWriter& out) const
{
    out.u8 (kind);
    out.u8 (presetNumber);
    out.u32 (uint32_t (type));
    out.u32 (uint32_t (model));
}

CustomPCEntry CustomPCEntry::readFrom (RecordReader& in)
{
    CustomPCEntry entry;
    entry.kind = in.u8();
    entry.presetNumber = in.u8();
    entry.type = int32_t (in.u32());
    entry.model = int32_t (in.u32());
    return entry;
}

void CustomSwitchKnobEntry::writeTo (RecordWriter& out) const
{
    out.u32 (uint32_t (customId));
    out.u32 (uint32_t (actionType));
    out.u32 (uint32_t (dspBlockCode));
    out.u32 (uint32_t (dspParamIndex));
}

CustomSwitchKnobEntry CustomSwitchKnobEntry::readFrom (RecordReader& in)
{
    CustomSwitchKnobEntry entry;
    entry.customId = int32_t (in.u32());
    entry.actionType = int32_t (in.u32());
    entry.dspBlockCode = int32_t (in.u32());
    entry.dspParamIndex = int32_t (in.u32());
    return entry;
}

namespace
{
    template <typename Entry, typename WriteKey>
    int writeKeys (const std::vector<Entry>& keys, uint8_t* out, int capacity, WriteKey writeKey)
    {
        RecordWriter writer (out, std::size_t (capacity));
        writer.u32 (uint32_t (keys.size()));
        for (const auto& key : keys)
            writeKey (writer, key);
        // Success is checked once, after the last key. Three CC keys need 4 + 3 * 2 = 10 bytes, so
        // a capacity of 9 yields 0; an empty list yields 4, its count alone.
        return writer.ok() ? int (writer.tell()) : 0;
    }
} // namespace

int writeCCKeys (const std::vector<CustomCCEntry>& keys, uint8_t* out, int capacity)
{
    return writeKeys (keys, out, capacity, [] (RecordWriter& w, const CustomCCEntry& key) {
        w.u8 (key.kind);
        w.u8 (key.controlNumber);
    });
}

int writePCKeys (const std::vector<CustomPCEntry>& keys, uint8_t* out, int capacity)
{
    return writeKeys (keys, out, capacity, [] (RecordWriter& w, const CustomPCEntry& key) {
        w.u8 (key.kind);
        w.u8 (key.presetNumber);
    });
}

int writeSwitchKnobKeys (const std::vector<CustomSwitchKnobEntry>& keys, uint8_t* out, int capacity)
{
    return writeKeys (keys, out, capacity,
                      [] (RecordWriter& w, const CustomSwitchKnobEntry& key) { w.u32 (uint32_t (key.customId)); });
}
} // namespace qm::device
