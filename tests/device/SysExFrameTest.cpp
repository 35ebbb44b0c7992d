// The unit's framed SysEx message: its layout, checksum and 7-bit packing, checked against frames
// worked out by hand, and the capacity each writer is given.

#include "SysExFrame.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <vector>

using namespace qm::device;
using Bytes = std::vector<uint8_t>;

namespace
{
Bytes buildFrame (uint8_t channel, uint8_t messageClass, uint8_t command, const Bytes& payload)
{
    Bytes out (kFrameCapacity);
    const int length = buildSysExFrame (channel, messageClass, command, payload.empty() ? nullptr : payload.data(),
                                        int (payload.size()), out.data(), int (out.size()));
    out.resize (std::size_t (length));
    return out;
}

Bytes pack (const Bytes& in)
{
    Bytes out (std::size_t (packedLength (int (in.size()))) + 1);
    const int length = encode7Bit (out.data(), int (out.size()), in.data(), int (in.size()));
    out.resize (std::size_t (length < 0 ? 0 : length));
    return out;
}

Bytes unpack (const Bytes& packed)
{
    Bytes out (packed.size() + 1);
    const int length = decode7Bit (packed.data(), out.data(), int (out.size()), int (packed.size()));
    out.resize (std::size_t (length < 0 ? 0 : length));
    return out;
}
} // namespace

TEST (SysExFrame, BuildsTheWorkedFrames)
{
    struct Case
    {
        const char* label;
        uint8_t channel, messageClass, command;
        Bytes payload, frame;
    };
    const Case cases[] = {
        { "two-byte payload", 1, 2, 1, { 0x00, 0x03 }, { 0xF0, 0x01, 0x01, 0x03, 0x02, 0x01, 0x00, 0x00, 0x03, 0xF7 } },
        { "empty payload", 2, 2, 40, {}, { 0xF0, 0x01, 0x02, 0x00, 0x02, 0x28, 0xF7 } },
        { "payload with bit 7", 5, 1, 37, { 0xC8 }, { 0xF0, 0x01, 0x05, 0x49, 0x01, 0x25, 0x01, 0x48, 0xF7 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        const Bytes frame = buildFrame (c.channel, c.messageClass, c.command, c.payload);
        EXPECT_EQ (frame, c.frame);
        ASSERT_TRUE (isValidSysExFrame (frame.data(), int (frame.size())));
        EXPECT_EQ (getFrameChannel (frame.data(), int (frame.size())), c.channel);
        EXPECT_EQ (getFrameClass (frame.data(), int (frame.size())), c.messageClass);
        EXPECT_EQ (getFrameCommand (frame.data(), int (frame.size())), c.command);
        EXPECT_EQ (getFrameChecksum (frame.data(), int (frame.size())), c.frame[3]);
        Bytes payload (kPayloadCapacity);
        payload.resize (std::size_t (getFramePayload (frame.data(), int (frame.size()), payload.data(), int (payload.size()))));
        EXPECT_EQ (payload, c.payload);
    }

    uint8_t out[16];
    EXPECT_EQ (buildSysExFrame (3, 2, 1, nullptr, 5, out, sizeof (out)), 7) << "an absent payload is an empty one";
    EXPECT_EQ (out[3], 0);
    EXPECT_EQ (buildSysExFrame (3, 2, 1, nullptr, 0, nullptr, 0), 0) << "no output buffer";
}

TEST (SysExFrame, PacksAndUnpacksGroupsOfSeven)
{
    struct Case
    {
        const char* label;
        Bytes bytes, packed;
    };
    const Case cases[] = {
        { "empty", {}, {} },
        { "one byte", { 0xC8 }, { 0x01, 0x48 } },
        { "seven bytes: one full group", { 0x80, 0x01, 0x82, 0x03, 0x84, 0x05, 0x86 },
          { 0x55, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06 } },
        { "eight bytes: a full group and one", { 0x81, 0x02, 0xFF, 0x04, 0x05, 0x06, 0x87, 0x88 },
          { 0x45, 0x01, 0x02, 0x7F, 0x04, 0x05, 0x06, 0x07, 0x01, 0x08 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        EXPECT_EQ (pack (c.bytes), c.packed);
        EXPECT_EQ (unpack (c.packed), c.bytes);
        EXPECT_EQ (packedLength (int (c.bytes.size())), int (c.packed.size()));
    }

    // What is left at the end of a group shorter than two bytes is only a flag: it yields nothing.
    const Bytes fullGroupAndFlag { 0x7F, 1, 2, 3, 4, 5, 6, 7, 0x01 };
    EXPECT_EQ (unpack (fullGroupAndFlag), (Bytes { 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87 }));
    EXPECT_TRUE (unpack ({ 0x01 }).empty());
    for (int m = 0; m <= 40; ++m)
    {
        const int expected = 7 * (m / 8) + std::max (m % 8 - 1, 0);
        EXPECT_EQ (unpackedLength (m), expected) << m;
    }
}

TEST (SysExFrame, TellsValidFramesFromOtherMessages)
{
    const Bytes good = buildFrame (9, 3, 17, { 0x41, 0xFE, 0x00 });
    const auto changed = [&] (std::size_t at, uint8_t value) {
        Bytes b = good;
        b[at] = value;
        return b;
    };
    struct Case
    {
        const char* label;
        Bytes message;
        bool valid;
    };
    const Case cases[] = {
        { "a built frame", good, true },
        { "empty payload", buildFrame (0, 2, 18, {}), true },
        { "another protocol marker alone", changed (1, 0x05), true },
        { "six bytes", { 0xF0, 0x01, 0x00, 0x00, 0x02, 0xF7 }, false },
        { "first byte not F0", changed (0, 0xF1), false },
        { "last byte not F7", changed (good.size() - 1, 0xF8), false },
        { "checksum one off", changed (3, uint8_t (good[3] ^ 0x01)), false },
        { "a payload byte changed", changed (7, uint8_t (good[7] ^ 0x10)), false },
        { "a control change", { 0xB0, 0x07, 0x64 }, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (isValidSysExFrame (c.message.data(), int (c.message.size())), c.valid) << c.label;
    EXPECT_FALSE (isValidSysExFrame (nullptr, 7));
}

TEST (SysExFrame, EveryByteStringSurvivesTheFrame)
{
    // Every byte value in every position of a group, then seeded strings of every length up to
    // a full payload buffer.
    std::vector<Bytes> payloads;
    Bytes allValues (256);
    std::iota (allValues.begin(), allValues.end(), 0);
    for (std::size_t shift = 0; shift < 7; ++shift)
        payloads.emplace_back (allValues.begin() + long (shift), allValues.end());
    std::mt19937 random (20261229);
    for (int length = 0; length <= kPayloadCapacity; length += (length < 20 ? 1 : 37))
    {
        Bytes b (static_cast<std::size_t> (length));
        for (auto& v : b)
            v = uint8_t (random());
        payloads.push_back (b);
    }
    payloads.push_back (Bytes (kPayloadCapacity, 0xFF));

    for (const auto& payload : payloads)
    {
        const Bytes frame = buildFrame (63, 3, 1, payload);
        ASSERT_EQ (int (frame.size()), packedLength (int (payload.size())) + kFrameOverhead);
        ASSERT_TRUE (isValidSysExFrame (frame.data(), int (frame.size())));
        for (std::size_t i = 1; i + 1 < frame.size(); ++i)
            ASSERT_LT (frame[i], 0x80) << "only the start and end bytes may carry bit 7";
        Bytes back (kPayloadCapacity);
        const int length = getFramePayload (frame.data(), int (frame.size()), back.data(), int (back.size()));
        back.resize (std::size_t (length));
        ASSERT_EQ (back, payload) << "length " << payload.size();
    }
    EXPECT_EQ (packedLength (kPayloadCapacity) + kFrameOverhead, 885) << "a full payload buffer makes an 885-byte frame";
}

TEST (SysExFrame, WritersRefuseWhatDoesNotFitTheirBuffer)
{
    constexpr uint8_t kUntouched = 0xA5;
    const Bytes payload (kPayloadCapacity + 1, 0x9C);

    Bytes packed (std::size_t (packedLength (int (payload.size()))), kUntouched);
    EXPECT_EQ (encode7Bit (packed.data(), int (packed.size()) - 1, payload.data(), int (payload.size())), -1);
    EXPECT_EQ (packed.front(), kUntouched);
    ASSERT_EQ (encode7Bit (packed.data(), int (packed.size()), payload.data(), int (payload.size())), int (packed.size()));

    // A payload one byte longer than the payload buffer: refused whole, not cut at 768.
    Bytes out (kPayloadCapacity + 8, kUntouched);
    EXPECT_EQ (decode7Bit (packed.data(), out.data(), kPayloadCapacity, int (packed.size())), -1);
    EXPECT_EQ (std::count (out.begin(), out.end(), kUntouched), long (out.size())) << "nothing written";

    Bytes frame (kFrameCapacity + 64);
    const int frameLength = buildSysExFrame (1, 3, 4, payload.data(), int (payload.size()), frame.data(), int (frame.size()));
    ASSERT_GT (frameLength, 0);
    EXPECT_EQ (getFramePayload (frame.data(), frameLength, out.data(), kPayloadCapacity), -1);
    EXPECT_EQ (out[kPayloadCapacity], kUntouched);

    Bytes small (16, kUntouched);
    EXPECT_EQ (buildSysExFrame (1, 3, 4, payload.data(), 3, small.data(), 8), 0) << "a 3-byte payload needs 11 bytes";
    EXPECT_EQ (small[0], kUntouched);
    EXPECT_EQ (getFramePayload (frame.data(), 6, out.data(), kPayloadCapacity), -1) << "shorter than a frame";
}
