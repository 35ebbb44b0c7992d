// The unit's assignment-table records on the wire: byte layouts written out by hand, and tables
// whose length does not match their count refused.

#include "CustomEntries.h"

#include <gtest/gtest.h>

#include <vector>

using namespace qm::device;
using Bytes = std::vector<uint8_t>;

TEST (CustomEntries, TravelInTheUnitsByteLayout)
{
    const std::vector<CustomCCEntry> cc { { 2, 7, 0x0102 }, { 0, 0x7F, -1 } };
    const Bytes ccWire { 2, 0, 0, 0, /**/ 2, 7, 0x02, 0x01, 0, 0, /**/ 0, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF };
    const std::vector<CustomPCEntry> pc { { 2, 12, 3, 4 } };
    const Bytes pcWire { 1, 0, 0, 0, /**/ 2, 12, 3, 0, 0, 0, 4, 0, 0, 0 };
    const std::vector<CustomSwitchKnobEntry> sk { { 5, 1, 260, 9 } };
    const Bytes skWire { 1, 0, 0, 0, /**/ 5, 0, 0, 0, 1, 0, 0, 0, 0x04, 0x01, 0, 0, 9, 0, 0, 0 };

    Bytes out (64);
    out.resize (std::size_t (writeEntryTable (cc, out.data(), int (out.size()))));
    EXPECT_EQ (out, ccWire);
    out.assign (64, 0);
    out.resize (std::size_t (writeEntryTable (pc, out.data(), int (out.size()))));
    EXPECT_EQ (out, pcWire);
    out.assign (64, 0);
    out.resize (std::size_t (writeEntryTable (sk, out.data(), int (out.size()))));
    EXPECT_EQ (out, skWire);

    std::vector<CustomCCEntry> ccBack;
    std::vector<CustomPCEntry> pcBack;
    std::vector<CustomSwitchKnobEntry> skBack;
    EXPECT_TRUE (readEntryTable (ccWire.data(), int (ccWire.size()), ccBack));
    EXPECT_TRUE (readEntryTable (pcWire.data(), int (pcWire.size()), pcBack));
    EXPECT_TRUE (readEntryTable (skWire.data(), int (skWire.size()), skBack));
    EXPECT_EQ (ccBack, cc);
    EXPECT_EQ (pcBack, pc);
    EXPECT_EQ (skBack, sk);

    out.assign (64, 0);
    out.resize (std::size_t (writeCCKeys (cc, out.data(), int (out.size()))));
    EXPECT_EQ (out, (Bytes { 2, 0, 0, 0, 2, 7, 0, 0x7F }));
    out.assign (64, 0);
    out.resize (std::size_t (writePCKeys (pc, out.data(), int (out.size()))));
    EXPECT_EQ (out, (Bytes { 1, 0, 0, 0, 2, 12 }));
    out.assign (64, 0);
    out.resize (std::size_t (writeSwitchKnobKeys ({}, out.data(), int (out.size()))));
    EXPECT_EQ (out, (Bytes { 0, 0, 0, 0 })) << "an empty key list asks for the whole table";
}

TEST (CustomEntries, RefuseATableWhoseLengthDoesNotMatchItsCount)
{
    // Three CC entries need 4 + 6 x 3 = 22 bytes.
    Bytes wire { 3, 0, 0, 0 };
    for (int i = 0; i < 3; ++i)
        wire.insert (wire.end(), { 2, uint8_t (i), uint8_t (i), 0, 0, 0 });
    struct Case
    {
        const char* label;
        int length;
        bool accepted;
    };
    const Case cases[] = { { "exact", 22, true }, { "one short", 21, false }, { "one over", 23, false }, { "no count", 3, false } };
    wire.push_back (0);
    for (const auto& c : cases)
    {
        std::vector<CustomCCEntry> entries { { 9, 9, 9 } };
        EXPECT_EQ (readEntryTable (wire.data(), c.length, entries), c.accepted) << c.label;
        EXPECT_EQ (entries.size(), c.accepted ? 3u : 0u) << c.label;
    }

    const std::vector<CustomPCEntry> tooMany (77, CustomPCEntry {});
    Bytes payload (768);
    EXPECT_EQ (writeEntryTable (tooMany, payload.data(), int (payload.size())), 0) << "77 PC entries pass a request payload";
    EXPECT_EQ (writeEntryTable (std::vector<CustomPCEntry> (76), payload.data(), int (payload.size())), 764);
}
