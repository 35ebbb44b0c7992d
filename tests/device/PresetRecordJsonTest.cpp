// Amp JSON into the unit's record and back: the bytes the unit expects, and exactly what a round
// trip keeps and what comes back as fixed values.

#include "PresetRecordJson.h"
#include "PresetRecordWalk.h"

#include <gtest/gtest.h>

#include <json/reader.h>
#include <json/writer.h>

#include <cstring>
#include <vector>

using namespace qm::device;

namespace
{
// Copies without looking at record.length, so it can also show bytes past the valid end; tests
// that pin the end compare length separately. from + count must stay inside the bytes array,
// because nothing checks it here.
std::vector<uint8_t> bytesOf (const HwPresetBuffer& record, std::size_t from, std::size_t count)
{
    return std::vector<uint8_t> (record.bytes.begin() + long (from), record.bytes.begin() + long (from + count));
}

// Shifts the value out lowest byte first, so the expected bytes do not depend on the host's byte
// order: 36 becomes 24 00 00 00 in hex.
std::vector<uint8_t> le32 (uint32_t v) { return { uint8_t (v), uint8_t (v >> 8), uint8_t (v >> 16), uint8_t (v >> 24) }; }

// Gives the float's bit pattern in the record's byte order: 0.5 is 0x3F000000 and becomes 00 00 00
// 3F.
std::vector<uint8_t> f32 (float f)
{
    uint32_t raw;
    // Copying the bytes is the defined way to see a float's bits; reading it through a uint32_t
    // pointer would be undefined behaviour.
    std::memcpy (&raw, &f, 4);
    return le32 (raw);
}

std::vector<uint8_t> join (std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> out;
    for (const auto& p : parts)
        out.insert (out.end(), p.begin(), p.end());
    return out;
}

// Splices blocks in as raw text, so it must be a comma-separated run of JSON objects. With no
// blocks the items array is empty, which still packs.
std::string dataWith (const std::string& blocks) { return R"({"sigPath":{"blocks":{"items":[)" + blocks + "]}}}"; }

// Packs to the four ids 2, 26, 0 and 8 for case, cover, panel and knob. The second element,
// Orange, shows that the knob id follows the first element alone.
const std::string kFullTemplate = R"({"case_material":"case_material_5153.png","cover":"cover_Red.png","panel":"panel_none.png",
                                      "elements":{"items":[{"res":"Mesa"},{"res":"Orange"}]}})";

// The defaults are valid, so a test passes just the part it varies. With a meta object and this
// template the data length sits at 4 + 36 + 4 + 4 = 48 and the block count at 52, the offsets the
// tests below rely on. A refused pack marks the test as failed but does not stop it, and the
// record is still returned.
HwPresetBuffer packed (const std::string& data, const std::string& meta = R"({"displayName":"Amp"})",
                       const std::string& look = kFullTemplate)
{
    HwPresetBuffer record;
    EXPECT_TRUE (packPresetRecord (record, data, meta, look));
    return record;
}

std::string styled (const Json::Value& value) { return value.toStyledString(); }
} // namespace

// The sections follow one another, each behind a four-byte length that does not count itself: 4 +
// 36 for the meta, 4 + 4 for the template and 4 + 16 for the data make 68.
TEST (PresetRecordPacking, TheSixtyEightByteRecordByteForByte)
{
    const HwPresetBuffer record = packed (dataWith (R"({"id":"zunt.cab","isActive":true,"params":[{"id":0,"value":0.5},{"id":1,"value":1.0}]})"));
    ASSERT_EQ (record.length, 68u);
    // The meta length of 36 covers four flag bytes and a 32-byte name field, which starts at
    // offset 8.
    EXPECT_EQ (bytesOf (record, 0, 12), join ({ le32 (36), le32 (0), { 'A', 'm', 'p', 0 } }));
    EXPECT_EQ (bytesOf (record, 40, 8), join ({ le32 (4), { 2, 26, 0, 8 } }));
    // The data length of 16 is the block count (4), one block header (4) and two floats (8). The
    // header holds the type code 14, the active flag, the number of parameters and a flag for a
    // trailing array.
    EXPECT_EQ (bytesOf (record, 48, 20), join ({ le32 (16), le32 (1), { 0x0E, 0x01, 0x02, 0x00 }, { 0x00, 0x00, 0x00, 0x3F }, { 0x00, 0x00, 0x80, 0x3F } }));
}

// Follows displayName into the record and back. A missing name, a name that is not a string and a
// meta that is not an object all give the same placeholder and still pack; a meta that does not
// parse is refused, as FailuresLeaveNoRecord shows.
TEST (PresetRecordPacking, MetaSections)
{
    struct Case
    {
        const char* meta;
        std::vector<uint8_t> nameField; // bytes 8..39
        const char* unpackedName;
    };
    // The fields start as zeros so that the padding is compared too: a name of 13 characters must
    // be followed by 19 zero bytes.
    std::vector<uint8_t> thirteen (32, 0), noName (32, 0), forty (32, 0);
    std::memcpy (thirteen.data(), "Thirteen char", 13);
    std::memcpy (noName.data(), "NO NAME ", 8);
    // The 40-character name is cut to the 32 characters 0 to V. That leaves no terminating zero,
    // so the reader has to stop at the end of the field.
    std::memcpy (forty.data(), "0123456789ABCDEFGHIJKLMNOPQRSTUV", 32);
    const Case cases[] = {
        { R"({"displayName":"Thirteen char"})", thirteen, "Thirteen char" },
        { "{}", noName, "NO NAME " },
        { R"({"displayName":42})", noName, "NO NAME " },
        { "[1, 2]", noName, "NO NAME " },
        { R"({"displayName":"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcd"})", forty, "0123456789ABCDEFGHIJKLMNOPQRSTUV" },
    };
    for (const auto& c : cases)
    {
        const HwPresetBuffer record = packed (dataWith (""), c.meta);
        EXPECT_EQ (bytesOf (record, 0, 8), join ({ le32 (36), le32 (0) })) << c.meta;
        EXPECT_EQ (bytesOf (record, 8, 32), c.nameField) << c.meta;
        const Json::Value meta = unpackPresetMeta (record);
        EXPECT_EQ (meta["displayName"].asString(), c.unpackedName) << c.meta;
        // The record stores just the name, so these four members come back as fixed text whatever
        // the packed meta said. The size check below catches an extra member.
        EXPECT_EQ (meta["id"].asString(), "00000000-FFFF-0000-FFFF-000000FFFFFF");
        EXPECT_EQ (meta["version"].asString(), "1.2");
        EXPECT_EQ (meta["category"].asString(), "custom");
        EXPECT_EQ (meta["description"].asString(), "description");
        EXPECT_EQ (meta.size(), 5u);
    }
}

// With both section lengths zero, two four-byte fields are all that stands before the data, which
// puts its length field at offset 8.
TEST (PresetRecordPacking, WithoutMetaOrTemplateTheDataStartsAtEight)
{
    const HwPresetBuffer record = packed (dataWith (R"({"id":"zunt.cab","isActive":false,"params":[]})"), "", "");
    EXPECT_EQ (bytesOf (record, 0, 8), join ({ le32 (0), le32 (0) }));
    // An empty params array still makes a block: the length 8 is the count plus one header, with
    // code 14 and zeros for inactive, no parameters and no array.
    EXPECT_EQ (bytesOf (record, 8, 12), join ({ le32 (8), le32 (1), { 14, 0, 0, 0 } }));
    // With no meta section the reader supplies this name itself. It differs from "NO NAME ", which
    // packing writes when there is a meta but no usable name in it.
    EXPECT_EQ (unpackPresetMeta (record)["displayName"].asString(), "No name");
}

TEST (PresetRecordPacking, FailuresLeaveNoRecord)
{
    const std::string data = dataWith (R"({"id":"zunt.cab","isActive":true,"params":[{"id":0,"value":0.5}]})");
    struct Case
    {
        const char* what;
        std::string data, meta;
    };
    const Case cases[] = {
        { "meta does not parse", data, "{\"displayName\":" },
        { "data is empty", "", "{}" },
        { "data does not parse", "{\"sigPath\":", "{}" },
    };
    for (const auto& c : cases)
    {
        HwPresetBuffer record;
        // A stale length proves that a failed pack resets the record instead of leaving it as the
        // caller passed it in.
        record.length = 99;
        EXPECT_FALSE (packPresetRecord (record, c.data, c.meta, kFullTemplate)) << c.what;
        EXPECT_EQ (record.length, 0u) << c.what;
    }

    // An amp whose blocks pass byte 4096: 20 blocks of 200 values are 16080 bytes.
    std::string blocks;
    // Each block takes 4 + 200 * 4 = 804 bytes. 200 parameters still fit the one-byte count, so it
    // is the capacity that refuses this amp; a block with too many parameters would merely be left
    // out, as BlockValues shows.
    for (int b = 0; b < 20; ++b)
    {
        std::string params;
        for (int i = 0; i < 200; ++i)
            params += std::string (i ? "," : "") + R"({"id":)" + std::to_string (i) + R"(,"value":0.5})";
        blocks += std::string (b ? "," : "") + R"({"id":"zunt.preamp","isActive":true,"params":[)" + params + "]}";
    }
    HwPresetBuffer record;
    record.bytes.fill (0xEE);
    EXPECT_FALSE (packPresetRecord (record, dataWith (blocks), "{}", kFullTemplate));
    EXPECT_EQ (record.length, 0u);
}

// The section holds one byte each for case, cover, panel and knob, in that order. A name that is
// not found becomes 0, which reads back as none, or as Acoustic360 for the knob. A cover without a
// case gives an empty section and a 1 in byte 5, while a template that does not parse gives an
// empty section and leaves byte 5 at 0. Neither makes the pack fail, unlike bad meta or data.
TEST (PresetRecordPacking, TemplateSections)
{
    struct Case
    {
        const char* what;
        std::string look;
        std::vector<uint8_t> section; // from offset 40
        uint8_t metaFlag;             // byte 5
        const char *brand, *caseMaterial, *cover, *panel, *knob;
    };
    const Case cases[] = {
        { "full", kFullTemplate, join ({ le32 (4), { 2, 26, 0, 8 } }), 0, "Red", "case_material_5153.png", "cover_Red.png", "panel_none.png", "Mesa" },
        { "cover without case", R"({"cover":"cover_Red.png"})", le32 (0), 1, "none", "case_material_none.png", "cover_none.png", "panel_none.png", "Acoustic360" },
        { "case not in the table", R"({"case_material":"case_material_Purple.png","panel":"panel_AC 30.png"})", join ({ le32 (4), { 0, 0, 3, 0 } }), 0, "none", "case_material_none.png", "cover_none.png", "panel_AC 30.png", "Acoustic360" },
        { "name without .png", R"({"case_material":"case_material_Red","elements":{"items":[{"res":"TS909"}]}})", join ({ le32 (4), { 0, 0, 0, 10 } }), 0, "none", "case_material_none.png", "cover_none.png", "panel_none.png", "TS909" },
        { "does not parse", "{\"case_material\":", le32 (0), 0, "none", "case_material_none.png", "cover_none.png", "panel_none.png", "Acoustic360" },
    };
    for (const auto& c : cases)
    {
        const HwPresetBuffer record = packed (dataWith (""), "{}", c.look);
        // The comparison starts at the section's length field, so an empty section is four zero
        // bytes and a filled one is eight bytes.
        EXPECT_EQ (bytesOf (record, 40, c.section.size()), c.section) << c.what;
        EXPECT_EQ (record.bytes[4], 0) << c.what;
        EXPECT_EQ (record.bytes[5], c.metaFlag) << c.what;
        const Json::Value look = unpackPresetTemplate (record);
        // In these cases the brand comes back as the name inside the cover image: cover_Red.png
        // gives Red, and cover_none.png gives none.
        EXPECT_EQ (look["brand"].asString(), c.brand) << c.what;
        EXPECT_EQ (look["case_material"].asString(), c.caseMaterial) << c.what;
        EXPECT_EQ (look["cover"].asString(), c.cover) << c.what;
        EXPECT_EQ (look["panel"].asString(), c.panel) << c.what;
        ASSERT_EQ (look["elements"]["items"].size(), 6u);
        // One knob byte is stored for the whole panel, so the six knobs must come back with the
        // same image.
        for (const auto& knob : look["elements"]["items"])
        {
            EXPECT_EQ (knob["res"].asString(), c.knob) << c.what;
            EXPECT_EQ (knob["type"].asString(), "knob");
        }
        EXPECT_EQ (look["corner"].asString(), "corner_5153.png");
        EXPECT_EQ (look["handler"].asString(), "handler_5153.png");
        EXPECT_EQ (look["templateId"].asString(), "");
    }
}

// Blocks that the record cannot express are left out without failing the pack, and the block count
// covers those that remain. The expected bytes begin with that count, at offset 52.
TEST (PresetRecordPacking, BlockValues)
{
    struct Case
    {
        const char* what;
        std::string blocks;
        std::vector<uint8_t> data; // from the block count on
    };
    std::string sixHundred;
    std::vector<uint8_t> fiveTwelve;
    // Builds an array longer than the limit together with the prefix that should survive, so the
    // values 0 to 511 are kept and 512 to 599 are dropped.
    for (int i = 0; i < 600; ++i)
    {
        sixHundred += (i ? "," : "") + std::to_string (i);
        if (i < 512)
            fiveTwelve = join ({ fiveTwelve, f32 (float (i)) });
    }
    // The header counts a trailing array as one parameter: the preamp with six entries has 6
    // there, yet five floats stand before its array. The array's own length is in bytes, so 512
    // values give 2048. An entry without an id, or without a numeric value, is stored as 0 instead
    // of being skipped, because later entries are known by their position. isActive has to be
    // present, but the string "true" and the number 0 are accepted.
    const Case cases[] = {
        { "tonestack", R"({"id":"zunt.tonestack","isActive":true,"params":[{"id":0,"value":0.25},{"id":1,"value":1}]})",
          join ({ le32 (1), { 0x0C, 0x01, 0x02, 0x00 }, f32 (0.25f), f32 (1.0f) }) },
        { "unknown type and no params are left out",
          R"({"id":"LIVE.Delay","isActive":true,"params":[{"id":0,"value":0.5}]},{"id":"zunt.cab","isActive":true},{"id":"zunt.cab","params":[]},{"id":"zunt.eq2","isActive":0,"params":[]})",
          join ({ le32 (1), { 5, 0, 0, 0 } }) },
        { "600 values keep 512", R"({"id":"zunt.IRLoader","isActive":"true","params":[{"id":8,"value":[)" + sixHundred + "]}]}",
          join ({ le32 (1), { 24, 1, 1, 1 }, le32 (2048), fiveTwelve }) },
        { "values that are not numbers keep their places",
          R"({"id":"zunt.preamp","isActive":true,"params":[{"id":0,"value":"loud"},{"id":1},{"value":0.5},{"id":3,"value":true},{"id":4,"value":0.75},{"id":5,"value":[1,"x",null,2]}]})",
          join ({ le32 (1), { 0, 1, 6, 1 }, f32 (0), f32 (0), f32 (0), f32 (0), f32 (0.75f), le32 (16), f32 (1), f32 (0), f32 (0), f32 (2) }) },
        { "an array before the last parameter cannot travel",
          R"({"id":"zunt.preamp","isActive":true,"params":[{"id":0,"value":[1,2]},{"id":1,"value":0.5}]},{"id":"zunt.cab","isActive":true,"params":[]})",
          join ({ le32 (1), { 14, 1, 0, 0 } }) },
    };
    for (const auto& c : cases)
    {
        const HwPresetBuffer record = packed (dataWith (c.blocks));
        EXPECT_EQ (bytesOf (record, 48, 4), le32 (uint32_t (c.data.size()))) << c.what;
        EXPECT_EQ (bytesOf (record, 52, c.data.size()), c.data) << c.what;
        // The data is the last section, so the record must end right after it. For the tonestack
        // that is 52 + 16 = 68 bytes.
        EXPECT_EQ (record.length, 52 + c.data.size()) << c.what;
    }

    // 255 is the highest count one byte can hold, so 256 is the first number that must drop the
    // block. The pack itself still succeeds.
    std::string many;
    for (int i = 0; i < 256; ++i)
        many += std::string (i ? "," : "") + R"({"id":)" + std::to_string (i) + R"(,"value":0.5})";
    const HwPresetBuffer record = packed (dataWith (R"({"id":"zunt.preamp","isActive":true,"params":[)" + many + "]}"));
    EXPECT_EQ (bytesOf (record, 52, 4), le32 (0)) << "256 parameters do not fit a one-byte count";
}

// Scalar ids are not stored, so a scalar comes back numbered by its position: 3 on the power amp
// and 2 on the EQ both become 0. The array keeps its 100. The toneMatching block has no code in
// the name tables and disappears, and unknown members such as colour go with it.
TEST (PresetRecordRoundTrip, KeepsWhatTheRecordHoldsAndGivesFixedValuesForTheRest)
{
    const std::string data = dataWith (R"(
        {"id":"zunt.crunchpreamp","name":"Drive","selected":true,"isActive":true,"colour":"red","params":[{"id":0,"value":0.1},{"id":1,"value":0.002}]},
        {"id":"zunt.toneMatching","isActive":true,"params":[{"id":0,"value":0.5}]},
        {"id":"zunt.metalpoweramp","isActive":false,"params":[{"id":3,"value":0.9}]},
        {"id":"zunt.CabAMCombine","isActive":true,"params":[{"id":0,"value":0.5},{"id":100,"value":[0.25,0.5]}]},
        {"id":"zunt.eq1","isActive":true,"params":[{"id":2,"value":0.3}]}
    )");
    const HwPresetBuffer record = packed (data, R"({"displayName":"My amp","id":"abc","version":"9","category":"Clean"})");

    Json::Value expected;
    // The numbers are the stored floats widened to double: 0.1 is kept as the nearest float and
    // reads back as 0.10000000149011612.
    Json::Reader().parse (R"({"sigPath":{"blocks":{"items":[
        {"id":"zunt.crunchpreamp","name":"Untitled","selected":"false","isActive":true,"params":[{"id":0,"value":0.10000000149011612},{"id":1,"value":0.0020000000949949026}]},
        {"id":"zunt.metalpoweramp","name":"Untitled","selected":"false","isActive":false,"params":[{"id":0,"value":0.89999997615814209}]},
        {"id":"zunt.CabAMCombine","name":"Untitled","selected":"false","isActive":true,"params":[{"id":0,"value":0.5},{"id":100,"value":[0.25,0.5]}]},
        {"id":"zunt.eq1","name":"Untitled","selected":"false","isActive":true,"params":[{"id":0,"value":0.30000001192092896}]}
    ]}}})", expected);
    // Compares printed text, which shows a readable difference on failure. Member order cannot
    // matter, because a Json::Value keeps object members sorted by name.
    EXPECT_EQ (styled (unpackPresetData (record)), styled (expected));
    // Pins the digits themselves, since two sides printed with fewer digits would still equal each
    // other.
    EXPECT_NE (styled (unpackPresetData (record)).find ("0.10000000149011612"), std::string::npos);
    EXPECT_EQ (unpackPresetMeta (record)["displayName"].asString(), "My amp");
    EXPECT_EQ (unpackPresetMeta (record)["category"].asString(), "custom");
    EXPECT_EQ (findPreampCode (record), 1);
    // Code 11 is the metal power amp, found although its block is inactive.
    EXPECT_EQ (findPowerAmpCode (record), 11);
}

// The id of an array depends on the block's type, not on its position: the IRLoader array is the
// first parameter and still comes back as 8. The cab has no such id, so the member is left out.
TEST (PresetRecordRoundTrip, ArraysComeBackWithTheirBlocksIds)
{
    const HwPresetBuffer record = packed (dataWith (R"(
        {"id":"zunt.IRLoader","isActive":true,"params":[{"id":8,"value":[1]}]},
        {"id":"zunt.cab","isActive":true,"params":[{"id":0,"value":[2]}]})"));
    // Takes a copy, because the unpacked value is a temporary that is gone at the end of this
    // statement.
    const Json::Value items = unpackPresetData (record)["sigPath"]["blocks"]["items"];
    ASSERT_EQ (items.size(), 2u);
    EXPECT_EQ (items[0]["params"][0]["id"].asInt(), 8);
    EXPECT_FALSE (items[1]["params"][0].isMember ("id"));
    EXPECT_EQ (items[1]["params"][0]["value"][0].asDouble(), 2.0);
}

// The six knobs have a fixed order: one for the preamp, three for the tonestack and two for the
// power amp. The block types found in the record decide which ids the first and the last two
// carry.
TEST (PresetRecordUnpacking, TheStandardPanelFollowsTheAmpsPreampAndPowerAmp)
{
    struct Case
    {
        std::string blocks;
        const char *preamp, *preampParameter, *power, *powerFirst, *powerSecond;
    };
    // The first case has two preamps, and the earlier one wins. The second puts the power amp
    // first, to show that the order of the two kinds does not matter. The last has neither, so the
    // panel falls back to zunt.preamp and zunt.poweramp.
    const Case cases[] = {
        { R"({"id":"zunt.crunchpreamp","isActive":true,"params":[]},{"id":"zunt.metalpoweramp","isActive":true,"params":[]},{"id":"zunt.preamp","isActive":true,"params":[]})",
          "zunt.crunchpreamp", "4", "zunt.metalpoweramp", "7", "3" },
        { R"({"id":"zunt.glassypoweramp","isActive":true,"params":[]},{"id":"zunt.metalpreamp","isActive":true,"params":[]})",
          "zunt.metalpreamp", "2", "zunt.glassypoweramp", "6", "2" },
        { R"({"id":"zunt.glassypreamp","isActive":true,"params":[]},{"id":"zunt.crunchpoweramp","isActive":true,"params":[]})",
          "zunt.glassypreamp", "4", "zunt.crunchpoweramp", "10", "2" },
        { R"({"id":"zunt.cab","isActive":true,"params":[]})", "zunt.preamp", "13", "zunt.poweramp", "13", "2" },
    };
    const char* positions[] = { "52,170,173,173", "202,170,173,173", "353,170,173,173", "503,170,173,173", "654,170,173,173", "803,170,173,173" };
    for (const auto& c : cases)
    {
        const Json::Value knobs = unpackPresetTemplate (packed (dataWith (c.blocks)))["elements"]["items"];
        ASSERT_EQ (knobs.size(), 6u);
        // The tonestack entries are the same for every case; just the outer ones vary with the
        // blocks.
        const std::pair<std::string, std::string> expected[] = {
            { c.preamp, c.preampParameter }, { "zunt.tonestack", "1" },     { "zunt.tonestack", "2" },
            { "zunt.tonestack", "3" },       { c.power, c.powerFirst }, { c.power, c.powerSecond },
        };
        for (Json::ArrayIndex i = 0; i < 6; ++i)
        {
            EXPECT_EQ (knobs[i]["indexID"].asString(), expected[i].first) << c.blocks;
            EXPECT_EQ (knobs[i]["paramID"].asString(), expected[i].second) << c.blocks;
            EXPECT_EQ (knobs[i]["position"].asString(), positions[i]);
        }
    }
}
