// The unit's preset record back into amp JSON.

#include "PresetNameTables.h"
#include "PresetRecordJson.h"
#include "PresetRecordWalk.h"
#include "RecordCursor.h"

#include <algorithm>

namespace qm::device
{
namespace
{
    constexpr const char* kUnpackedMetaId = "00000000-FFFF-0000-FFFF-000000FFFFFF";
    // These two must agree with the rows of the block code table in PresetNameTables.cpp.
    constexpr int kCabAMCombineCode = 23;
    constexpr int kIRLoaderCode = 24;

    /** The id an array parameter comes back with, for the blocks whose array has one. */
    std::optional<int> arrayParameterId (int code)
    {
        if (code == kCabAMCombineCode)
            return 100;
        if (code == kIRLoaderCode)
            return 8;
        return std::nullopt;
    }

    // Relies on the offsets and counts from walkRecord, which has already checked that they lie
    // inside the valid bytes, so the reads here are not tested again. The block must come from a
    // walk of this same record.
    Json::Value blockOf (const HwPresetBuffer& record, const RecordBlock& block)
    {
        Json::Value out (Json::objectValue);
        out["name"] = "Untitled";
        // A code outside the table gives an empty id; the block is kept so that the others hold
        // their positions in the path.
        out["id"] = blockTypeIdByCode (block.code).value_or ("");
        out["selected"] = "false";
        out["isActive"] = block.active;
        Json::Value params (Json::arrayValue);
        RecordReader scalars = readerOf (record, block.scalarsAt);
        for (uint32_t j = 0; j < block.scalarCount; ++j)
        {
            Json::Value entry (Json::objectValue);
            // The record stores no parameter ids, so the position serves as id: the third scalar
            // comes back as 2.
            entry["id"] = j;
            // Values were narrowed to float when packed, so 0.1 comes back as about 0.100000001.
            entry["value"] = double (scalars.f32());
            params.append (entry);
        }
        if (block.hasArray)
        {
            Json::Value values (Json::arrayValue);
            RecordReader array = readerOf (record, block.arrayAt);
            for (uint32_t i = 0; i < block.arrayCount; ++i)
                values.append (double (array.f32()));
            Json::Value entry (Json::objectValue);
            // For other block types the entry carries only its value.
            if (const auto id = arrayParameterId (block.code))
                entry["id"] = *id;
            entry["value"] = values;
            params.append (entry);
        }
        out["params"] = params;
        return out;
    }

    /** Code of the first block that passes test, else fallback. */
    template <typename Test>
    int firstCode (const HwPresetBuffer& record, Test&& test, int fallback)
    {
        if (record.length == 0)
            return fallback;
        // The loop keeps the temporary layout alive because blocks is a data member of it. Behind
        // an accessor that returned a reference, the layout could be destroyed before the loop
        // ran.
        for (const auto& block : walkRecord (record).blocks)
            if (test (block.code))
                return block.code;
        return fallback;
    }

    // Points at string literals, so it can be copied freely. The parameter is kept as text because
    // the template document stores it that way.
    struct PanelKnob
    {
        const char* indexId;
        const char* paramId;
    };

    // The tone knob set is the same for every amp, but the preamp knob must name the preamp block
    // actually in the record. Code 0 and anything unexpected take the default.
    PanelKnob preampKnob (int code)
    {
        switch (code)
        {
            case 1: return { "zunt.crunchpreamp", "4" };
            case 2: return { "zunt.glassypreamp", "4" };
            case 3: return { "zunt.metalpreamp", "2" };
            default: return { "zunt.preamp", "13" };
        }
    }

    /** The power amp's two knobs: its own type id, the first and the second parameter. */
    std::pair<PanelKnob, PanelKnob> powerAmpKnobs (int code)
    {
        switch (code)
        {
            case 9: return { { "zunt.crunchpoweramp", "10" }, { "zunt.crunchpoweramp", "2" } };
            case 10: return { { "zunt.glassypoweramp", "6" }, { "zunt.glassypoweramp", "2" } };
            case 11: return { { "zunt.metalpoweramp", "7" }, { "zunt.metalpoweramp", "3" } };
            default: return { { "zunt.poweramp", "13" }, { "zunt.poweramp", "2" } };
        }
    }

    /** The six knobs of the standard panel, left to right. */
    Json::Value standardKnobs (const HwPresetBuffer& record, const std::string& knobImage)
    {
        const auto power = powerAmpKnobs (findPowerAmpCode (record));
        // The tone stack knobs are fixed, while the first and the last two follow the amp's own
        // blocks.
        const PanelKnob knobs[6] = { preampKnob (findPreampCode (record)),
                                     { "zunt.tonestack", "1" },
                                     { "zunt.tonestack", "2" },
                                     { "zunt.tonestack", "3" },
                                     power.first,
                                     power.second };
        // Matched to knobs by index, so both arrays and the loop bound have to change together.
        const char* positions[6] = { "52,170,173,173", "202,170,173,173", "353,170,173,173",
                                     "503,170,173,173", "654,170,173,173", "803,170,173,173" };
        Json::Value items (Json::arrayValue);
        for (int i = 0; i < 6; ++i)
        {
            Json::Value element (Json::objectValue);
            element["indexID"] = knobs[i].indexId;
            element["paramID"] = knobs[i].paramId;
            element["position"] = positions[i];
            element["res"] = knobImage;
            element["type"] = "knob";
            items.append (element);
        }
        return items;
    }
} // namespace

// The fallback 0 leads preampKnob to its default, so a record without a preamp still gets a
// complete panel.
int findPreampCode (const HwPresetBuffer& record) { return firstCode (record, isPreampCode, 0); }
// Likewise 8 leads powerAmpKnobs to its default pair.
int findPowerAmpCode (const HwPresetBuffer& record) { return firstCode (record, isPowerAmpCode, 8); }

Json::Value unpackPresetMeta (const HwPresetBuffer& record)
{
    if (record.length == 0)
        return Json::Value::nullSingleton();
    Json::Value meta (Json::objectValue);
    meta["category"] = "custom";
    meta["description"] = "description";
    meta["id"] = kUnpackedMetaId;
    meta["version"] = "1.2";

    const RecordLayout layout = walkRecord (record);
    // hasMeta says only that the length field was readable. A meta cut short by the end of the
    // record still gets through here and yields the part of its name that is present.
    if (! layout.hasMeta || layout.metaLength == 0)
    {
        // Used for a record packed from an empty meta text. One packed from a meta without a
        // display name holds "NO NAME " and returns that instead.
        meta["displayName"] = "No name";
        return meta;
    }
    // Up to the first zero byte, at most the meta's own length less its flags, never past the record.
    RecordReader reader = readerOf (record, 8);
    // A full meta allows 36 - 4 = 32 name bytes. A length below 4 gives 0, where the unsigned
    // subtraction would have wrapped.
    const std::size_t limit = std::min<std::size_t> (layout.metaLength >= 4 ? layout.metaLength - 4 : 0, reader.remaining());
    std::string name;
    for (std::size_t i = 0; i < limit; ++i)
    {
        const uint8_t byte = reader.u8();
        if (byte == 0)
            break;
        name += char (byte);
    }
    meta["displayName"] = name;
    return meta;
}

Json::Value unpackPresetData (const HwPresetBuffer& record)
{
    if (record.length == 0)
        return Json::Value::nullSingleton();
    Json::Value items (Json::arrayValue);
    // The layout's whole flag is not consulted: a record that breaks off inside its third block
    // still yields the first two.
    for (const auto& block : walkRecord (record).blocks)
        items.append (blockOf (record, block));
    Json::Value data (Json::objectValue);
    data["sigPath"]["blocks"]["items"] = items;
    return data;
}

Json::Value unpackPresetTemplate (const HwPresetBuffer& record)
{
    if (record.length == 0)
        return Json::Value::nullSingleton();
    // Zeros stand for a missing or short template section, which then comes back with the "none"
    // panels and the "Acoustic360" knob.
    uint8_t ids[4] = {};
    const RecordLayout layout = walkRecord (record);
    // hasTemplate is set only once the whole section was found inside the record, so the four
    // reads cannot run past its end.
    if (layout.hasTemplate && layout.templateLength >= 4)
    {
        RecordReader reader = readerOf (record, layout.templateAt + 4);
        for (auto& id : ids)
            id = reader.u8();
    }
    // An id without a row, such as 40, falls back to row 0.
    const auto panel = [] (uint8_t id) { return panelImageNameById (id).value_or (*panelImageNameById (0)); };
    const std::string knob = knobImageNameById (ids[3]).value_or (*knobImageNameById (0));

    Json::Value look (Json::objectValue);
    // The record has no byte for the brand, so it takes the cover's name.
    look["brand"] = panel (ids[1]);
    // Prefix and ".png" are put back in the form packing strips: id 2 gives
    // "case_material_5153.png", which packs to 2 again.
    look["case_material"] = "case_material_" + panel (ids[0]) + ".png";
    look["corner"] = "corner_5153.png";
    look["cover"] = "cover_" + panel (ids[1]) + ".png";
    look["elements"]["items"] = standardKnobs (record, knob);
    look["handler"] = "handler_5153.png";
    look["panel"] = "panel_" + panel (ids[2]) + ".png";
    look["templateId"] = "";
    return look;
}
} // namespace qm::device
