// Amp JSON into the unit's preset record.

#include "AmpJsonAccess.h"
#include "CabToneMatchCombination.h"
#include "PresetNameTables.h"
#include "PresetRecordJson.h"
#include "PresetRecordWalk.h"
#include "RecordCursor.h"

#include "Log.h"

#include <algorithm>
#include <cstring>

namespace qm::device
{
namespace
{
    constexpr std::size_t kNameField = 32;
    // Four flag bytes plus the 32 name bytes. The length field does not count itself, so after a
    // full meta the template section starts at 4 + 36 = 40.
    constexpr uint32_t kMetaLength = 36;
    // One byte each for the case material, cover, panel and knob ids.
    constexpr uint32_t kTemplateLength = 4;
    // The block header holds the parameter count in a single byte.
    constexpr uint32_t kMaxParameters = 255;

    // Bounded by the capacity and not by record.length, which is still 0 while a record is being
    // packed.
    RecordWriter writerAt (HwPresetBuffer& record, std::size_t position)
    {
        return RecordWriter (record.bytes.data(), HwPresetBuffer::kCapacity, position);
    }

    /** The meta or template length field at position, as the record holds it. */
    uint32_t lengthFieldAt (const HwPresetBuffer& record, std::size_t position)
    {
        // Reads up to the capacity for the same reason: readerOf would stop at record.length and
        // find nothing during packing.
        RecordReader reader (record.bytes.data(), HwPresetBuffer::kCapacity, position);
        return reader.u32();
    }

    /** An image file name's part between prefix and ".png": the first prefix-length characters go
        when the name holds the prefix, then the first ".png"; without ".png" there is no name. */
    std::optional<std::string> imageNameOf (const Json::Value& value, const std::string& prefix)
    {
        auto text = textOf (value);
        if (! text)
            return std::nullopt;
        std::string name = *text;
        if (name.find (prefix) != std::string::npos)
            name.erase (0, prefix.size());
        const auto png = name.find (".png");
        if (png == std::string::npos)
            return std::nullopt;
        name.erase (png, 4);
        return name;
    }

    // For "cover_Black Lux.png" with the prefix "cover_" the name is "Black Lux" and the id 8. A
    // value that is no text, lacks ".png" or names an unknown image becomes 0, the "none" image.
    uint8_t panelIdOf (const Json::Value& value, const std::string& prefix)
    {
        const auto name = imageNameOf (value, prefix);
        return uint8_t (name ? panelImageIdByName (*name).value_or (0) : 0);
    }

    /** Why a block cannot travel in a record, or null when it can. */
    const char* unrepresentable (const Json::Value& params)
    {
        if (! params.isArray())
            return "its parameters are not a list";
        if (params.size() > kMaxParameters)
            return "it has more than 255 parameters";
        // Written as i + 1 < size because the size is unsigned: size - 1 would wrap around for an
        // empty list. The last entry is exempt, since the record has room for one array after the
        // scalars.
        for (Json::ArrayIndex i = 0; i + 1 < params.size(); ++i)
            if (memberOf (params[i], "value").isArray())
                return "an array parameter is not its last";
        return nullptr;
    }

    /** One block: header, scalar values, the array last. Values the record cannot hold as numbers
        (texts, booleans, entries without id or value) travel as 0.0, so later values keep their
        places. */
    void writeBlock (HwPresetBuffer& record, RecordWriter& writer, uint8_t code, bool active, const Json::Value& params)
    {
        // The header's place is held now and filled in at the end, because the has-array flag is
        // known only after the parameters have been visited.
        const std::size_t headerAt = writer.reserve (4);
        bool hasArray = false;
        // By index: JsonCpp's iterators skip the null entries of a list that was grown by writing
        // past its end, and those entries still count.
        for (Json::ArrayIndex p = 0; p < params.size(); ++p)
        {
            const Json::Value& entry = params[p];
            const bool complete = entry.isObject() && entry.isMember ("id") && entry.isMember ("value");
            const Json::Value& value = memberOf (entry, "value");
            if (complete && value.isArray())
            {
                hasArray = true;
                // Values beyond the first 512 are dropped, and the byte length written next counts
                // only those kept, at most 4 * 512 = 2048.
                const uint32_t n = std::min<uint32_t> (value.size(), kMaxArrayValues);
                writer.u32 (4 * n);
                for (Json::ArrayIndex i = 0; i < n; ++i)
                    writer.f32 (float (numberOf (value[i]).value_or (0.0)));
            }
            else
            {
                writer.f32 (complete ? float (numberOf (value).value_or (0.0)) : 0.0f);
            }
        }
        // The header stays unwritten when the values ran out of room. packPresetData tests the
        // same writer after its loop and gives up on the whole record.
        if (! writer.ok())
            return;
        RecordWriter header = writerAt (record, headerAt);
        header.u8 (code);
        header.u8 (active ? 1 : 0);
        // The count includes the array. Two scalars and an array give count 3 and flag 1, from
        // which walkRecord derives 3 - 1 = 2 scalars. The cast loses nothing because
        // unrepresentable has already refused longer lists.
        header.u8 (uint8_t (params.size()));
        header.u8 (hasArray ? 1 : 0);
    }
} // namespace

bool packPresetRecord (HwPresetBuffer& record, const std::string& dataText, const std::string& metaText,
                       const std::string& templateText)
{
    // The order of the calls matters: the template finds its place through the meta's length
    // field, and the data through both earlier fields.
    record.clear();
    return packPresetMeta (record, metaText) && packPresetTemplate (record, templateText)
           && packPresetData (record, dataText);
}

bool packPresetMeta (HwPresetBuffer& record, const std::string& metaText)
{
    RecordWriter writer = writerAt (record, 0);
    if (metaText.empty())
    {
        writer.u32 (0);
        return true;
    }
    Json::Value meta;
    if (! parseAmpJson (metaText, meta))
        return false;
    writer.u32 (kMetaLength);
    writer.u32 (0);
    // Zero-filled, so a shorter name is padded and unpacking can stop at the first zero. A name of
    // 32 bytes or more fills the field and leaves no terminator.
    uint8_t name[kNameField] = {};
    if (const auto displayName = textOf (memberOf (meta, "displayName")))
        std::memcpy (name, displayName->data(), std::min (displayName->size(), kNameField));
    else
        std::memcpy (name, "NO NAME ", 8);
    writer.bytesFrom (name, kNameField);
    return writer.ok();
}

bool packPresetTemplate (HwPresetBuffer& record, const std::string& templateText)
{
    const uint32_t metaLength = lengthFieldAt (record, 0);
    // The sum is taken in 64 bits so that a huge length field cannot wrap to a small offset, then
    // capped at the capacity.
    RecordWriter writer = writerAt (record, std::size_t (std::min<uint64_t> (4 + uint64_t (metaLength), HwPresetBuffer::kCapacity)));
    Json::Value look;
    if (templateText.empty() || ! parseAmpJson (templateText, look))
    {
        // The length field is written even without a template, because packPresetData reads it to
        // place its section. After a full meta the data then starts at 40 + 4 + 0 = 44.
        writer.u32 (0);
        return true;
    }
    if (isEmptyValue (memberOf (look, "case_material")))
    {
        writer.u32 (0);
        // Bytes 4 and 5 are meta flags only if the meta has at least four bytes. With an empty
        // meta they belong to the template length just written, and setting them would corrupt it.
        if (metaLength >= 4)
        {
            // The meta flag of an amp without a panel.
            record.bytes[4] = 0;
            record.bytes[5] = 1;
        }
        return true;
    }
    const Json::Value& items = memberOf (memberOf (look, "elements"), "items");
    // Only the first knob's image is kept, as the record has one byte for it. Both branches are
    // references to existing values, so nothing is copied and the null value stands in for a
    // missing list.
    const Json::Value& firstKnob = items.isArray() && ! items.empty() ? items[0] : Json::Value::nullSingleton();
    const auto knob = textOf (memberOf (firstKnob, "res"));

    writer.u32 (kTemplateLength);
    writer.u8 (panelIdOf (memberOf (look, "case_material"), "case_material_"));
    writer.u8 (panelIdOf (memberOf (look, "cover"), "cover_"));
    writer.u8 (panelIdOf (memberOf (look, "panel"), "panel_"));
    // The knob's "res" is looked up as it stands, without prefix or ".png". An unknown one becomes
    // 0.
    writer.u8 (uint8_t (knob ? knobImageIdByName (*knob).value_or (0) : 0));
    return true;
}

bool packPresetData (HwPresetBuffer& record, const std::string& dataText)
{
    Json::Value data;
    if (dataText.empty() || ! parseAmpJson (dataText, data))
        return false;
    const Json::Value& listed = memberOf (memberOf (memberOf (data, "sigPath"), "blocks"), "items");
    // A copy, so that folding the tone match changes this list and not the parsed document. A
    // missing or malformed list counts as empty and still packs, as a data section with no blocks.
    Json::Value items = listed.isArray() ? listed : Json::Value (Json::arrayValue);
    if (isEmptyValue (memberOf (data, "panelStyle")))
        combineCabAndToneMatch (items);

    const uint64_t templateAt = 4 + uint64_t (lengthFieldAt (record, 0));
    // Checked before the template length is read, since that field is located by the meta length.
    // With full sections the offsets are 40 for the template and 40 + 4 + 4 = 48 for the data.
    if (templateAt > HwPresetBuffer::kCapacity)
        return false;
    const uint64_t dataAt = templateAt + 4 + lengthFieldAt (record, std::size_t (templateAt));
    if (dataAt > HwPresetBuffer::kCapacity)
        return false;

    RecordWriter writer = writerAt (record, std::size_t (dataAt));
    // Room for the data length and the block count, both known only after the loop.
    writer.reserve (8);
    uint32_t blockCount = 0;
    for (const auto& block : items)
    {
        const auto typeId = textOf (memberOf (block, "id"));
        const auto code = typeId ? blockCodeByTypeId (*typeId) : std::nullopt;
        // The code is tested first: a block that has one gave a text id, so it is an object and
        // can be asked for members. Blocks dropped here are not logged.
        if (! code || ! block.isMember ("isActive") || ! block.isMember ("params"))
            continue;
        const Json::Value& params = block["params"];
        if (const char* reason = unrepresentable (params))
        {
            log (__FILE__, __LINE__, "[WARN] block %s left out of the unit preset: %s", typeId->c_str(), reason);
            continue;
        }
        writeBlock (record, writer, uint8_t (*code), convertsToTrue (block["isActive"]), params);
        ++blockCount;
    }
    if (! writer.ok())
        return false; // the blocks do not fit the record

    const std::size_t end = writer.tell();
    RecordWriter head = writerAt (record, std::size_t (dataAt));
    // The length covers everything after its own field, the block count included. With the data at
    // 48 and one block of two scalars, the block takes 4 + 8 bytes from 56, the end is 68 and the
    // length is 68 - 48 - 4 = 16.
    head.u32 (uint32_t (end - dataAt - 4));
    head.u32 (blockCount);
    // Set last, because a length of 0 is how the unpacking functions recognise an empty record. A
    // failure above leaves the length as it was.
    record.length = end;
    return true;
}
} // namespace qm::device
