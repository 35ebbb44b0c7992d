// The unit's preset record as bytes: the buffer's operations, the name tables, and a walk that
// never reads outside what the unit sent.

#include "HwPresetBuffer.h"
#include "PresetNameTables.h"
#include "PresetRecordJson.h"
#include "PresetRecordWalk.h"

#include <gtest/gtest.h>

#include <json/writer.h>

#include <random>
#include <vector>

using namespace qm::device;

// An append either fits whole or is refused with the length unchanged, so a caller can trust the
// length after a failure.
TEST (HwPresetBuffer, AppendsInOrderAndRefusesToPassTheCapacity)
{
    HwPresetBuffer record;
    record.length = 77;
    // The length was set by hand to 77, so the 15 below proves that clear resets it and that the
    // first append starts at byte 0.
    record.clear();
    const std::vector<uint8_t> first (10, 0xAA), second { 1, 2, 3, 4, 5 };
    ASSERT_TRUE (record.append (first.data(), first.size()));
    ASSERT_TRUE (record.append (second.data(), second.size()));
    EXPECT_EQ (record.length, 15u);
    EXPECT_EQ (std::vector<uint8_t> (record.bytes.begin() + 10, record.bytes.begin() + 15), second);

    const std::vector<uint8_t> rest (HwPresetBuffer::kCapacity - 15, 0x11);
    // Fills the record to exactly 4096 bytes, which must still be accepted; the next single byte
    // is the first that must not be.
    ASSERT_TRUE (record.append (rest.data(), rest.size()));
    EXPECT_FALSE (record.append (second.data(), 1)) << "one byte past 4096";
    EXPECT_EQ (record.length, HwPresetBuffer::kCapacity);

    HwPresetBuffer other;
    // A null source counts as nothing to copy, whatever size is passed with it: the call succeeds
    // and leaves an empty record.
    EXPECT_TRUE (other.assign (nullptr, 12));
    EXPECT_EQ (other.length, 0u);
    const std::vector<uint8_t> tooLong (HwPresetBuffer::kCapacity + 1, 0);
    EXPECT_FALSE (other.assign (tooLong.data(), tooLong.size()));
    EXPECT_TRUE (other.assign (second.data(), 3));
    EXPECT_EQ (other.length, 3u);
}

// The sum is kept modulo 256: 0xFF + 0x02 is 0x101 and leaves 0x01. The third byte, 0x40, is
// outside the assigned length and would turn the result into 0x41 if it were counted.
TEST (HwPresetBuffer, ByteSumWrapsAtEightBitsOverTheValidBytesOnly)
{
    HwPresetBuffer record;
    EXPECT_EQ (record.byteSum(), 0);
    const uint8_t bytes[] = { 0xFF, 0x02, 0x40 };
    record.assign (bytes, 2);
    EXPECT_EQ (record.byteSum(), 0x01);
    record.length = 1u << 20; // a length no record can have counts only the bytes there are
    uint8_t all = 0;
    // Adds up the whole array as the reference, since a length of 1048576 has to be clamped to the
    // 4096 bytes that exist.
    for (auto b : record.bytes)
        all = uint8_t (all + b);
    EXPECT_EQ (record.byteSum(), all);
}

// Each loop starts one below the first valid number and ends one above the last, so both edges of
// every table are checked along with the way back from name to number. The valid ranges are 0 to
// 26 for blocks, 0 to 31 for panel images and 0 to 10 for knob images.
TEST (PresetNameTables, BothDirectionsOfEveryTableAgree)
{
    for (int code = -1; code <= 27; ++code)
    {
        const auto typeId = blockTypeIdByCode (code);
        ASSERT_EQ (typeId.has_value(), code >= 0 && code <= 26) << code;
        if (! typeId)
            continue;
        // The two EQs have a second pair of codes that reads back but is never written.
        const int written = code == 17 ? 4 : code == 18 ? 5 : code;
        // Comparing an optional with a number fails when the optional is empty, so a name that is
        // not found is caught here too.
        EXPECT_EQ (blockCodeByTypeId (*typeId), written) << *typeId;
        EXPECT_EQ (deviceBlockCodes (*typeId), written);
    }
    for (int id = -1; id <= 32; ++id)
    {
        const auto name = panelImageNameById (id);
        ASSERT_EQ (name.has_value(), id >= 0 && id <= 31) << id;
        if (name)
        {
            EXPECT_EQ (panelImageIdByName (*name), id) << *name;
        }
    }
    for (int id = -1; id <= 11; ++id)
    {
        const auto name = knobImageNameById (id);
        ASSERT_EQ (name.has_value(), id >= 0 && id <= 10) << id;
        if (name)
        {
            EXPECT_EQ (knobImageIdByName (*name), id) << *name;
        }
    }
}

// Case and trailing spaces count: "Red" is 26 but "red" is nothing. A type without a code, such as
// zunt.toneMatching, is what packing leaves out of a record.
TEST (PresetNameTables, LookupsAreExactAndFindOnlyWhatTheTablesHold)
{
    EXPECT_EQ (blockCodeByTypeId ("zunt.eq1"), 4);
    EXPECT_EQ (blockTypeIdByCode (17), "zunt.eq1");
    EXPECT_EQ (blockTypeIdByCode (0), "zunt.preamp");
    EXPECT_FALSE (blockCodeByTypeId ("zunt.toneMatching"));
    EXPECT_FALSE (blockCodeByTypeId ("LIVE.Delay"));
    EXPECT_FALSE (blockCodeByTypeId ("zunt.preamp "));
    EXPECT_FALSE (panelImageIdByName ("red"));
    EXPECT_EQ (panelImageIdByName ("Red"), 26);
    EXPECT_EQ (panelImageNameById (0), "none");
    EXPECT_EQ (knobImageNameById (0), "Acoustic360");
    EXPECT_FALSE (knobImageIdByName ("mesa"));
}

namespace
{
/** A valid record with every kind of section: meta, template, a scalar block and an array block. */
HwPresetBuffer fullRecord()
{
    // The blocks start at offsets 56, 68 and 92 and the record ends at 100. The array block sits
    // in the middle, so a walk that misjudges its size also misses the block after it.
    HwPresetBuffer record;
    const std::string data = R"({"sigPath":{"blocks":{"items":[
        {"id":"zunt.preamp","isActive":true,"params":[{"id":0,"value":0.25},{"id":1,"value":0.5}]},
        {"id":"zunt.IRLoader","isActive":false,"params":[{"id":0,"value":0.1},{"id":8,"value":[0.5,-0.5,0.25]}]},
        {"id":"zunt.metalpoweramp","isActive":true,"params":[{"id":0,"value":0.75}]}]}}})";
    const std::string meta = R"({"displayName":"Walk"})";
    const std::string look = R"({"case_material":"case_material_5153.png","cover":"cover_Red.png","panel":"panel_none.png",
                                 "elements":{"items":[{"res":"Mesa"}]}})";
    EXPECT_TRUE (packPresetRecord (record, data, meta, look));
    return record;
}

std::string text (const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    return Json::writeString (builder, value);
}

/** Everything a reader makes of a record. */
std::string everythingReadFrom (const HwPresetBuffer& record)
{
    return text (unpackPresetData (record)) + text (unpackPresetMeta (record)) + text (unpackPresetTemplate (record))
           + std::to_string (findPreampCode (record)) + std::to_string (findPowerAmpCode (record))
           + std::to_string (walkRecord (record).blocks.size());
}

/** The same record with other bytes after its end: a reader that stays inside reads the same. */
HwPresetBuffer withTail (HwPresetBuffer record, uint8_t fill)
{
    // The length is clamped before it is used as a start index, because a caller may have set one
    // beyond the array; then there is no tail to fill.
    for (std::size_t i = std::size_t (std::min<uint64_t> (record.length, HwPresetBuffer::kCapacity)); i < HwPresetBuffer::kCapacity; ++i)
        record.bytes[i] = fill;
    return record;
}
} // namespace

TEST (PresetRecordWalk, FindsEverySectionAndBlockOfAValidRecord)
{
    const HwPresetBuffer record = fullRecord();
    const RecordLayout layout = walkRecord (record);
    ASSERT_TRUE (layout.whole);
    // The section lengths leave out their own four bytes, while templateAt points at the
    // template's length field: 4 + 36 = 40.
    EXPECT_EQ (layout.metaLength, 36u);
    EXPECT_EQ (layout.templateAt, 40u);
    EXPECT_EQ (layout.templateLength, 4u);
    ASSERT_EQ (layout.blocks.size(), 3u);
    EXPECT_EQ (layout.blocks[1].code, 24);
    EXPECT_TRUE (layout.blocks[1].hasArray);
    // The header of this block counts two parameters, one of them the array, so one scalar
    // remains. arrayCount is in values, although the record stores the array's length as 12 bytes.
    EXPECT_EQ (layout.blocks[1].scalarCount, 1u);
    EXPECT_EQ (layout.blocks[1].arrayCount, 3u);
    // 56 bytes of sections, blocks of 12, 4 + 4 + 4 + 12 and 8 bytes.
    EXPECT_EQ (record.length, 56u + 12u + 24u + 8u);
}

// Cuts the record at every length from 0 to 100 and reads it twice with different bytes after the
// cut. A reader that used a byte past the end would give two different results.
TEST (PresetRecordWalk, EveryTruncationReadsOnlyTheValidBytes)
{
    const HwPresetBuffer record = fullRecord();
    for (uint64_t length = 0; length <= record.length; ++length)
    {
        HwPresetBuffer cut = record;
        cut.length = length;
        const std::string zeros = everythingReadFrom (withTail (cut, 0x00));
        EXPECT_EQ (everythingReadFrom (withTail (cut, 0xFF)), zeros) << "length " << length;
        // A cut between two blocks does not count as whole either: at length 92 two blocks are
        // complete, but the data length still promises 8 more bytes.
        EXPECT_EQ (walkRecord (cut).whole, length == record.length) << length;
    }
}

// Overwrites one field at a time and checks that what is read does not depend on the bytes after
// the record's end. The claim is not that a damaged record is refused, only that reading it stays
// within the valid bytes.
TEST (PresetRecordWalk, LyingLengthFieldsStopTheWalkInsideTheRecord)
{
    const HwPresetBuffer record = fullRecord();
    const RecordLayout layout = walkRecord (record);
    // Every length and count field of the record, and every header byte of each block.
    std::vector<std::size_t> fields { 0, layout.templateAt, 48, 52 };
    for (const auto& block : layout.blocks)
        fields.push_back (block.scalarsAt - 4);
    // The array's byte length stands right before its values, at offset 76 in this record.
    fields.push_back (layout.blocks[1].arrayAt - 4);

    // Holds small misaligned values, sizes around the capacity and numbers near the 32-bit limit.
    // At offset 0, 4093 would end the section at 4097, one past the capacity, and 0xFFFFFFFC plus
    // the four bytes of the field itself wraps to 0 in 32-bit arithmetic.
    const uint32_t lies[] = { 1, 2, 3, 5, 255, 4093, 4096, 0x7FFFFFFF, 0xFFFFFFFC, 0xFFFFFFFF };
    // The fixed seed gives the same tail bytes on each run, so a failure can be repeated.
    std::mt19937 random (7);
    for (const std::size_t at : fields)
        for (const uint32_t lie : lies)
        {
            HwPresetBuffer bad = record;
            for (int b = 0; b < 4; ++b)
                bad.bytes[at + size_t (b)] = uint8_t (lie >> (8 * b));
            const std::string zeros = everythingReadFrom (withTail (bad, 0x00));
            EXPECT_EQ (everythingReadFrom (withTail (bad, uint8_t (random()))), zeros) << "field " << at << " = " << lie;
        }
}

// Null tells a caller that there was no record, as opposed to one with default values. The two
// code lookups have no such answer: they return 0 and 8, and 0 is also the code of a real
// zunt.preamp block.
TEST (PresetRecordWalk, AnEmptyRecordIsNoRecord)
{
    const HwPresetBuffer empty;
    EXPECT_TRUE (unpackPresetData (empty).isNull());
    EXPECT_TRUE (unpackPresetMeta (empty).isNull());
    EXPECT_TRUE (unpackPresetTemplate (empty).isNull());
    EXPECT_EQ (findPreampCode (empty), 0);
    EXPECT_EQ (findPowerAmpCode (empty), 8);
}
