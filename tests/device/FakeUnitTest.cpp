// The fake unit the protocol is tested against: it must answer every request of the command
// table, keep what it is sent, speak the firmware dialogue in both of its modes, send its own
// messages, and spoil its answers exactly as asked.

#include "support/UnitRig.h"

#include "SysExFrame.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <thread>

using namespace qm::device;
using namespace qm::device::testing;

namespace
{
/** A request payload the unit accepts, per (class, command). */
Bytes samplePayload (uint8_t messageClass, uint8_t command, bool& known)
{
    known = true;
    const auto key = std::make_pair (messageClass, command);
    const std::map<std::pair<uint8_t, uint8_t>, Bytes> payloads {
        // one chunk holding the whole record for position (model 1, type 2)
        { { 1, 1 }, PayloadBuilder().u8 (1).u8 (0).u8 (1).u8 (2).u8 (3).u8 (0x10).u8 (0x92).u8 (0x33).u8 (0xD5).bytes },
        { { 2, 1 }, PayloadBuilder().u8 (1).u8 (2).bytes },
        { { 1, 2 }, PayloadBuilder().i32 (1).u8 (2).u8 (7).i32 (11).bytes },
        { { 2, 2 }, PayloadBuilder().i32 (0).bytes },
        { { 6, 2 }, PayloadBuilder().i32 (1).u8 (0).u8 (7).i32 (12).bytes },
        { { 1, 3 }, PayloadBuilder().i32 (1).u8 (2).u8 (9).i32 (3).i32 (4).bytes },
        { { 2, 3 }, PayloadBuilder().i32 (0).bytes },
        { { 6, 3 }, PayloadBuilder().i32 (1).u8 (2).u8 (10).i32 (1).i32 (1).bytes },
        { { 1, 4 }, PayloadBuilder().i32 (8).i32 (3).f32 (0.75f).bytes },
        { { 2, 4 }, PayloadBuilder().i32 (8).i32 (3).bytes },
        { { 1, 5 }, PayloadBuilder().i32 (2).u8 (4).u8 (1).u8 (3).u8 (0).bytes },
        { { 1, 6 }, PayloadBuilder().i32 (4).i32 (5).bytes },
        { { 2, 16 }, {} },
        { { 2, 17 }, {} },
        { { 1, 17 }, PayloadBuilder().text ("Rehearsal").u8 (0).bytes },
        { { 2, 18 }, {} },
        { { 1, 21 }, PayloadBuilder().i32 (12).u8 (1).bytes },
        { { 2, 21 }, PayloadBuilder().i32 (12).bytes },
        { { 2, 22 }, PayloadBuilder().i32 (10).bytes },
        { { 1, 23 }, PayloadBuilder().i32 (6).text ("W4-BLE").bytes },
        { { 1, 24 }, PayloadBuilder().i32 (1).i32 (5).i32 (1).i32 (8).i32 (2).bytes },
        { { 2, 24 }, PayloadBuilder().i32 (0).bytes },
        { { 6, 24 }, PayloadBuilder().i32 (1).i32 (6).i32 (2).i32 (9).i32 (1).bytes },
        { { 1, 25 }, {} },
        { { 2, 25 }, {} },
        { { 2, 32 }, {} },
        { { 2, 33 }, {} },
        { { 1, 34 }, PayloadBuilder().i32 (77).i32 (3).u8 (200).u8 (100).u8 (1).u8 (45).bytes },
        { { 1, 35 }, PayloadBuilder().i32 (4).text ("S-42").bytes },
        { { 2, 35 }, {} },
        { { 2, 36 }, PayloadBuilder().i32 (1).i32 (77).bytes },
        { { 1, 37 }, PayloadBuilder().u8 (90).bytes },
        { { 1, 38 }, PayloadBuilder().u8 (1).u8 (2).u8 (3).u8 (4).bytes },
        { { 2, 40 }, {} },
        { { 9, 0 }, {} },
        { { 19, 0 }, {} },
    };
    const auto found = payloads.find (key);
    if (found == payloads.end())
    {
        known = false;
        return {};
    }
    return found->second;
}

/** A preset chunk as the unit sends it, read field by field. */
struct Chunk
{
    int count = -1, index = -1, model = -1, type = -1, sum = -1;
    Bytes bytes;
};

Chunk readChunk (const UnitReply& reply)
{
    RecordReader in (reply.payload.data(), std::size_t (reply.payloadLength));
    Chunk chunk;
    chunk.count = in.u8();
    chunk.index = in.u8();
    if (chunk.index == 0)
    {
        chunk.model = in.u8();
        chunk.type = in.u8();
    }
    const int length = in.u8();
    chunk.bytes.assign (reply.payload.data() + in.tell(), reply.payload.data() + in.tell() + length);
    in.skip (uint64_t (length));
    if (in.remaining() > 0)
        chunk.sum = in.u8();
    return chunk;
}

/** Asks for the preset at a position and collects as many chunks as the first one announces. */
class ChunkCollector final : public QMChannelSession
{
public:
    ChunkCollector (int model, int type) : model (model), type (type) {}
    std::vector<Chunk> chunks;

private:
    bool perform (QMDevice& device, int channel) override
    {
        const Bytes request = PayloadBuilder().u8 (uint8_t (model)).u8 (uint8_t (type)).bytes;
        sendRequest (device, channel, MessageClass::kGet, Command::kPreset, request.data(), 2);
        UnitReply reply;
        while ((chunks.empty() || int (chunks.size()) < chunks.front().count)
               && awaitReply (device, channel, MessageClass::kData, Command::kPreset, reply))
            chunks.push_back (readChunk (reply));
        return ! chunks.empty();
    }
    const int model, type;
};

/** One "WriteFlash" block: address in four 7-bit groups, 256 data bytes and their sum, packed. */
Bytes writeFlash (const Bytes& address, uint8_t fill)
{
    Bytes block (firmware::kFlashBlockSize, fill);
    uint8_t sum = 0;
    for (auto b : block)
        sum = uint8_t (sum + b);
    block.push_back (sum);
    Bytes packed (std::size_t (packedLength (int (block.size()))));
    encode7Bit (packed.data(), int (packed.size()), block.data(), int (block.size()));
    Bytes body = address;
    body.insert (body.end(), packed.begin(), packed.end());
    return firmwareMessage (firmware::kWriteFlash, body);
}

/** Sends one firmware-dialogue message and reads the firmware channel's next reply. */
Bytes firmwareExchange (UnitRig& rig, const Bytes& request)
{
    EXPECT_EQ (rig.device->send (request.data(), int (request.size())), int (request.size()));
    Bytes reply (kFirmwareReplyCapacity);
    const int length = rig.device->receive (rig.device->getFirmwareChannel(), reply.data(), kFirmwareReplyCapacity,
                                            rig.device->getDelays().firmwareReplyTimeoutMs);
    reply.resize (std::size_t (length < 0 ? 0 : length));
    return reply;
}
} // namespace

TEST (FakeUnit, AnswersEveryRequestOfTheCommandTable)
{
    UnitRig rig;
    const auto runRow = [&] (const CommandRow& row) {
        SCOPED_TRACE (std::to_string (row.requestClass) + "/" + std::to_string (row.command));
        bool known = false;
        RequestSession session (row, samplePayload (row.requestClass, row.command, known));
        ASSERT_TRUE (known) << "a request of the table without a sample";
        EXPECT_TRUE (session.run (rig.device.get()));
        EXPECT_EQ (session.getErrorCode(), 0);
    };
    // The factory reset last, so that it does not wipe what the others wrote before it is checked.
    for (const auto& row : kCommandTable)
        if (row.requestClass != MessageClass::kFactoryReset)
            runRow (row);

    rig.unit.withState ([] (FakeUnitState& s) {
        EXPECT_EQ (s.presets[2 * 5 + 1].length, 3u);
        EXPECT_EQ (s.presets[2 * 5 + 1].bytes[1], 0x92);
        EXPECT_EQ (s.ccTable, (std::vector<CustomCCEntry> { { 2, 7, 11 }, { 0, 7, 12 } }));
        EXPECT_EQ (s.pcTable.size(), 2u);
        EXPECT_EQ (s.switchKnobTable.size(), 2u);
        const float parameter = s.parameters[std::make_pair (8, 3)];
        EXPECT_EQ (parameter, 0.75f);
        EXPECT_EQ (s.blockOn[4], 1);
        EXPECT_EQ (s.blockOn[3], 0);
        EXPECT_EQ (s.blockOn[12], 1);
        EXPECT_EQ (s.blockOrder, (std::vector<int> { 0, 5, 8, 12, 16 }));
        EXPECT_EQ (s.name, "Rehearsal");
        EXPECT_EQ (s.bleSsid, "W4-BLE");
        EXPECT_EQ (s.serialNumber, "S-42");
        EXPECT_EQ (s.dataBlocks[77], (Bytes { 200, 100, 1 }));
        EXPECT_EQ (s.outputLevel, 90);
        EXPECT_EQ (s.storedPositionCalls, 1);
        return 0;
    });

    for (const auto& row : kCommandTable)
        if (row.requestClass == MessageClass::kFactoryReset)
            runRow (row);
    EXPECT_EQ (rig.unit.withState ([] (FakeUnitState& s) { return s.factoryResets; }), 1);
    EXPECT_EQ (rig.unit.withState ([] (FakeUnitState& s) { return s.name; }), FakeUnitState {}.name);
}

TEST (FakeUnit, SendsAStoredPresetInChunksAndSpoilsThemWhenAsked)
{
    Bytes record (300);
    std::iota (record.begin(), record.end(), 0);
    const uint8_t sum = uint8_t (std::accumulate (record.begin(), record.end(), 0));

    struct Case
    {
        const char* label;
        std::optional<Fault> fault;
        std::vector<int> indexes;
        int firstModel;
        int lastSum;
    };
    const Case cases[] = {
        { "as stored", std::nullopt, { 0, 1, 2 }, 1, sum },
        { "first chunk names another model", Fault::badChunkPosition, { 0, 1, 2 }, 2, sum },
        { "second chunk out of order", Fault::badChunkOrder, { 0, 2, 2 }, 1, sum },
        { "sum one off", Fault::badChunkSum, { 0, 1, 2 }, 1, uint8_t (sum + 1) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        UnitRig rig;
        rig.unit.withState ([&] (FakeUnitState& s) { return s.presets[3 * 5 + 1].assign (record.data(), record.size()); });
        if (c.fault)
            rig.unit.injectFault (*c.fault);

        ChunkCollector download (1, 3);
        ASSERT_TRUE (download.run (rig.device.get()));
        ASSERT_EQ (download.chunks.size(), 3u);
        Bytes joined;
        for (std::size_t i = 0; i < 3; ++i)
        {
            const Chunk& chunk = download.chunks[i];
            EXPECT_EQ (chunk.count, 3);
            EXPECT_EQ (chunk.index, c.indexes[i]);
            EXPECT_EQ (chunk.bytes.size(), i < 2 ? 128u : 44u);
            EXPECT_EQ (chunk.sum, i == 2 ? c.lastSum : -1) << "only the last chunk carries the sum";
            joined.insert (joined.end(), chunk.bytes.begin(), chunk.bytes.end());
        }
        EXPECT_EQ (download.chunks[0].model, c.firstModel);
        EXPECT_EQ (download.chunks[0].type, 3);
        EXPECT_EQ (joined, record);
    }
}

TEST (FakeUnit, SpeaksTheFirmwareDialogueInBothModes)
{
    UnitRig rig;
    const Bytes offset300 { 0x2C, 0x02, 0x00, 0x00 };

    EXPECT_EQ (firmwareExchange (rig, firmwareMessage (firmware::kGetStatus)),
               firmwareMessage (firmware::kRetStatus, { firmware::kStatusApplication }));

    const Bytes info = firmwareExchange (rig, firmwareMessage (firmware::kGetInfo));
    ASSERT_EQ (info.size(), 107u);
    Bytes record (FirmwareInfo::kSize);
    ASSERT_EQ (decode7Bit (info.data() + 10, record.data(), int (record.size()), int (info.size()) - 11), FirmwareInfo::kSize);
    EXPECT_EQ (record[8], 25) << "byte i of the sample record is 3i + 1";
    EXPECT_EQ (record[83], 250);

    Bytes refused = firmwareExchange (rig, writeFlash (offset300, 0x81));
    ASSERT_EQ (refused.size(), 20u);
    EXPECT_EQ (refused[firmware::kWriteResultOffset], 0) << "the application takes no flash block";

    const Bytes enterBootloader = firmwareMessage (firmware::kSetStatus, { firmware::kStatusBootloader });
    ASSERT_EQ (enterBootloader.size(), 14u);
    rig.device->send (enterBootloader.data(), int (enterBootloader.size()));
    EXPECT_EQ (firmwareExchange (rig, firmwareMessage (firmware::kGetStatus))[12], firmware::kStatusBootloader);

    const Bytes written = firmwareExchange (rig, writeFlash (offset300, 0x81));
    ASSERT_EQ (written.size(), 20u);
    EXPECT_EQ (Bytes (written.begin() + 14, written.begin() + 18), offset300) << "the address comes back";
    EXPECT_EQ (written[firmware::kWriteResultOffset], 1);
    rig.unit.injectFault (Fault::refuseFlashBlock);
    EXPECT_EQ (firmwareExchange (rig, writeFlash ({ 0x00, 0x02, 0x00, 0x00 }, 0x22))[firmware::kWriteResultOffset], 0);

    rig.unit.withState ([] (FakeUnitState& s) {
        EXPECT_EQ (s.flash.size(), 556u) << "written up to 300 + 256, the refused block at 256 left out";
        EXPECT_EQ (s.flash[299], 0);
        EXPECT_EQ (s.flash[300], 0x81);
        EXPECT_EQ (s.flash[555], 0x81);
        return 0;
    });
}

TEST (FakeUnit, SpoilsFirmwareRepliesAsAsked)
{
    struct Case
    {
        const char* label;
        Fault fault;
        bool reachesCallback;
    };
    const Case cases[] = {
        { "dropped", Fault::dropReply, false },
        { "longer than a firmware buffer", Fault::oversizeFrame, false },
        { "keyword spoilt", Fault::corruptFrame, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        UnitRig rig;
        std::vector<Bytes> unitMessages;
        rig.device->setSysExCallback (
            [] (QMDevice*, const uint8_t* bytes, int length, void* user) {
                static_cast<std::vector<Bytes>*> (user)->emplace_back (bytes, bytes + length);
            },
            &unitMessages);
        rig.unit.injectFault (c.fault);
        EXPECT_TRUE (firmwareExchange (rig, firmwareMessage (firmware::kGetInfo)).empty());
        ASSERT_TRUE (rig.unit.waitForHandled (1));
        EXPECT_EQ (unitMessages.size(), c.reachesCallback ? 1u : 0u);
        EXPECT_EQ (firmwareExchange (rig, firmwareMessage (firmware::kGetStatus)).size(), 14u) << "the next one is whole";
    }
}

TEST (FakeUnit, AnswersTheIdQueryOnTheChannelItCameOn)
{
    UnitRig rig;
    const Bytes query { 0xF0, 0x01, 0x00, 0x00, 0x02, 0x12, 0xF7 };
    rig.device->send (query.data(), int (query.size()));
    Bytes reply (kFrameCapacity);
    const int length = rig.device->receive (0, reply.data(), kFrameCapacity, rig.device->getDelays().replyTimeoutMs);
    ASSERT_GT (length, 0);
    ASSERT_TRUE (isValidSysExFrame (reply.data(), length));
    EXPECT_EQ (getFrameClass (reply.data(), length), MessageClass::kData);
    EXPECT_EQ (getFrameCommand (reply.data(), length), Command::kUnitId);
    Bytes id (kPayloadCapacity);
    id.resize (std::size_t (getFramePayload (reply.data(), length, id.data(), int (id.size()))));
    EXPECT_EQ (id, (Bytes { 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF }));
}

TEST (FakeUnitThreads, SendsItsOwnMessagesFromItsThread)
{
    UnitRig rig;
    struct Log
    {
        std::mutex lock;
        std::vector<Bytes> messages;
        std::vector<std::thread::id> threads;
    } log;
    rig.device->setSysExCallback (
        [] (QMDevice*, const uint8_t* bytes, int length, void* user) {
            auto& l = *static_cast<Log*> (user);
            std::lock_guard<std::mutex> guard (l.lock);
            l.messages.emplace_back (bytes, bytes + length);
            l.threads.push_back (std::this_thread::get_id());
        },
        &log);
    rig.unit.sendControlChange (0, 7, 100);
    rig.unit.sendProgramChange (0, 12);
    rig.unit.sendNotification (64, 12, 3);
    ASSERT_TRUE (rig.unit.waitForDelivered (3));

    std::lock_guard<std::mutex> guard (log.lock);
    ASSERT_EQ (log.messages.size(), 3u);
    EXPECT_EQ (log.messages[0], (Bytes { 0xB0, 7, 100 }));
    EXPECT_EQ (log.messages[1], (Bytes { 0xC0, 12 }));
    const Bytes& note = log.messages[2];
    ASSERT_TRUE (isValidSysExFrame (note.data(), int (note.size())));
    EXPECT_EQ (getFrameChannel (note.data(), 0), 64);
    EXPECT_EQ (getFrameClass (note.data(), 0), MessageClass::kNotification);
    Bytes payload (kPayloadCapacity);
    payload.resize (std::size_t (getFramePayload (note.data(), int (note.size()), payload.data(), int (payload.size()))));
    EXPECT_EQ (payload, (Bytes { 12, 0, 0, 0, 3 }));
    for (const auto& id : log.threads)
        EXPECT_NE (id, std::this_thread::get_id()) << "delivered from the unit's thread";
}

TEST (FakeUnit, SelectsAPresetByProgramChange)
{
    UnitRig rig;
    const uint8_t programChange[] = { 0xC0, 17 }; // type 3, model 2
    rig.device->send (programChange, 2);
    ASSERT_TRUE (rig.unit.waitForHandled (1));
    EXPECT_EQ (rig.unit.withState ([] (FakeUnitState& s) { return std::make_pair (s.slotType, s.slotModel); }),
               std::make_pair (uint8_t (3), uint8_t (2)));
}
