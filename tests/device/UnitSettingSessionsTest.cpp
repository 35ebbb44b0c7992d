// The parameter and settings exchanges against the fake unit: every member's request as the unit
// receives it and its result after the unit's answer, the reads the unit spoils, the bounds of
// one request, the lookups over downloaded tables and the request builders.

#include "UnitRequestMessages.h"
#include "UnitSettingSessions.h"
#include "support/UnitRig.h"

#include <gtest/gtest.h>

#include <functional>

using namespace qm::device;
using namespace qm::device::testing;

namespace
{
enum class Pattern
{
    fireAndForget,
    ack,
    data,
    classOnly,
};

/** What the command table says of a request, in the terms of the family's table. */
std::optional<Pattern> tablePattern (uint8_t requestClass, uint8_t command)
{
    // The first row with this class and command decides. A request the table does not list gives
    // an empty result, as does a repeated reply, and neither equals any Pattern a test row can
    // name.
    for (const auto& row : kCommandTable)
        if (row.requestClass == requestClass && row.command == command)
            switch (row.pattern)
            {
                case ReplyPattern::none: return Pattern::fireAndForget;
                case ReplyPattern::classOnly: return Pattern::classOnly;
                case ReplyPattern::classAndCommand:
                    // Here the table has one pattern for two kinds of answer; the class of the
                    // reply tells an acknowledgement from data.
                    return row.replyClass == MessageClass::kAck ? Pattern::ack : Pattern::data;
                case ReplyPattern::repeated: return std::nullopt;
            }
    return std::nullopt;
}

// The defaults, class 0, command 0 and no payload, are also what parse returns for a frame that is
// not valid.
struct Frame
{
    uint8_t messageClass = 0;
    uint8_t command = 0;
    Bytes payload;
};

Frame parse (const Bytes& frame)
{
    Frame parsed;
    // An invalid frame gives the default Frame instead of an error, so the caller's comparison of
    // class and command is what fails.
    if (! isValidSysExFrame (frame.data(), int (frame.size())))
        return parsed;
    parsed.messageClass = frame[4];
    parsed.command = frame[5];
    // Grown to full capacity to give getFramePayload room to write, then cut to the length it
    // returns. Without the second step the payload would carry trailing zeros and match no
    // expected bytes.
    parsed.payload.resize (kPayloadCapacity);
    parsed.payload.resize (std::size_t (getFramePayload (frame.data(), int (frame.size()), parsed.payload.data(),
                                                         int (parsed.payload.size()))));
    return parsed;
}

using SessionPtr = std::unique_ptr<QMChannelSession>;

// The cast is not checked at run time, so Session must be the class the session was really made
// with. The reference points into the session and is good only while that lives.
template <typename Session>
const typename Session::Result& resultOf (const QMChannelSession& session)
{
    return static_cast<const Session&> (session).getResult();
}

// Returns a factory holding copies of the arguments, so the tables can be built before any rig
// exists and each call gives an unused session. The argument types are deduced from the call,
// which is why the rows spell out uint8_t (1) or std::string where a literal would have another
// type.
template <typename Session, typename... Arguments>
std::function<SessionPtr()> make (Arguments... arguments)
{
    return [=] { return std::make_unique<Session> (arguments...); };
}

CustomCCEntry cc (uint8_t kind, uint8_t number, int32_t knob) { return { kind, number, knob }; }
CustomPCEntry pc (uint8_t kind, uint8_t number, int32_t type, int32_t model) { return { kind, number, type, model }; }
CustomSwitchKnobEntry switchKnob (int32_t id, int32_t action, int32_t code, int32_t index)
{
    return { id, action, code, index };
}

// Number 7 appears under kinds 2 and 0 with different knobs, so code that matched on the number
// alone would mix the two up.
const std::vector<CustomCCEntry> kUnitCC { cc (2, 7, 11), cc (0, 7, 12), cc (2, 9, 4) };
// The second entry has type 0, so a stored 0 is an ordinary value here and no sign of a missing
// entry.
const std::vector<CustomPCEntry> kUnitPC { pc (2, 5, 3, 1), pc (2, 6, 0, 4) };
const std::vector<CustomSwitchKnobEntry> kUnitSwitchKnob { switchKnob (1, 2, 8, 4), switchKnob (7, 1, 0, 13) };

/** The unit as these tests find it: tables and values that differ from the factory state. */
void seedUnit (FakeUnitState& s)
{
    // The read rows of exchangeCases expect these same values, so a change here has to be made
    // there too.
    s.ccTable = kUnitCC;
    s.pcTable = kUnitPC;
    s.switchKnobTable = kUnitSwitchKnob;
    // 0.375 is exact in a float, so it can be compared without a tolerance after the round trip.
    s.parameters[{ 9, 2 }] = 0.375f;
    s.blockOn[16] = 1;
    s.slotType = 3;
    s.slotModel = 4;
}

struct ExchangeCase
{
    const char* label;
    // Makes a new session for the run; the table itself holds no session.
    std::function<SessionPtr()> makeSession;
    // Compared with the command table before the exchange runs, so a row and the table cannot
    // drift apart unnoticed.
    Pattern pattern;
    // Class and command are written as plain numbers in the rows, so a constant changed by mistake
    // in the code under test is noticed here.
    uint8_t requestClass;
    uint8_t command;
    // The payload alone, without the frame around it, byte for byte as the unit must receive it.
    Bytes payload;
    /** What a successful run left in the session and on the unit. */
    std::function<void (const QMChannelSession&, FakeUnitState&)> expect;
};

std::vector<ExchangeCase> exchangeCases()
{
    using P = PayloadBuilder;
    // In these payloads i32 is a four-byte integer and u8 a single byte, and the tables start with
    // an i32 count of entries. Two of the writes cut a wider value to its low byte: a toggle code
    // of 260 goes out as 4, and an output level of 0x1C8 as 0xC8.
    return {
        { "dsp parameter write", make<UploadDspParameterSession> (8, 3, 0.625f), Pattern::fireAndForget, 1, 4,
          P().i32 (8).i32 (3).f32 (0.625f).bytes,
          [] (const QMChannelSession&, FakeUnitState& s) { EXPECT_EQ ((s.parameters[{ 8, 3 }]), 0.625f); } },
        { "dsp parameter read", make<GetDspParameterSession> (9, 2), Pattern::data, 2, 4, P().i32 (9).i32 (2).bytes,
          [] (const QMChannelSession& session, FakeUnitState&) {
              EXPECT_EQ (resultOf<GetDspParameterSession> (session), 0.375f);
          } },
        { "block on write", make<UploadDspSingleBlockOnOffSession> (12, uint8_t (1)), Pattern::fireAndForget, 1, 21,
          P().i32 (12).u8 (1).bytes, [] (const QMChannelSession&, FakeUnitState& s) { EXPECT_EQ (s.blockOn[12], 1); } },
        { "block on read", make<GetDspSingleBlockOnOffSession> (16), Pattern::data, 2, 21, P().i32 (16).bytes,
          [] (const QMChannelSession& session, FakeUnitState&) {
              // Block 16 is the one seedUnit switches on.
              EXPECT_EQ (resultOf<GetDspSingleBlockOnOffSession> (session), 1);
          } },
        { "cabinet switch read", make<GetSwitchOnOffSession> (10), Pattern::data, 2, 22, P().i32 (10).bytes,
          [] (const QMChannelSession& session, FakeUnitState&) { EXPECT_EQ (resultOf<GetSwitchOnOffSession> (session), 1); } },
        { "realtime values", make<GetRealtimeInfoSession>(), Pattern::data, 2, 40, {},
          [] (const QMChannelSession& session, FakeUnitState&) {
              const RealtimeInfo& info = resultOf<GetRealtimeInfoSession> (session);
              // These three do not come from seedUnit but from the fake unit itself. Each is exact
              // in a float.
              EXPECT_EQ (info.inputLevel, -12.5f);
              EXPECT_EQ (info.outputLevel, -6.0f);
              EXPECT_EQ (info.transformerNeedle, 0.25f);
          } },
        { "toggles send the codes' low bytes", make<UploadToggleSession> (std::vector<ToggleEntry> { { 260, 1 }, { 3, 0 } }),
          Pattern::ack, 1, 5, P().i32 (2).u8 (4).u8 (1).u8 (3).u8 (0).bytes,
          [] (const QMChannelSession&, FakeUnitState& s) {
              // Code 260 is 0x104, so its low byte addresses block 4; the second entry switches
              // block 3 off.
              EXPECT_EQ (s.blockOn[4], 1);
              EXPECT_EQ (s.blockOn[3], 0);
          } },
        { "block exchange", make<UploadExchangeSession> (4, 5), Pattern::ack, 1, 6, P().i32 (4).i32 (5).bytes,
          [] (const QMChannelSession&, FakeUnitState& s) { EXPECT_EQ (s.blockOrder, (std::vector<int> { 0, 5, 8, 12, 16 })); } },
        { "CC table write", make<UploadCustomCCSession> (std::vector<CustomCCEntry> { cc (2, 7, 30), cc (2, 64, 6) }),
          Pattern::ack, 1, 2, P().i32 (2).u8 (2).u8 (7).i32 (30).u8 (2).u8 (64).i32 (6).bytes,
          [] (const QMChannelSession&, FakeUnitState& s) {
              // A table write merges into the unit's table. The entry for kind 2, number 7 changes
              // in place from knob 11 to 30, the one for number 64 is new and goes to the end, and
              // the others stay.
              EXPECT_EQ (s.ccTable, (std::vector<CustomCCEntry> { cc (2, 7, 30), cc (0, 7, 12), cc (2, 9, 4), cc (2, 64, 6) }));
          } },
        { "PC table write", make<UploadCustomPCSession> (std::vector<CustomPCEntry> { pc (2, 8, 4, 2) }), Pattern::ack, 1, 3,
          P().i32 (1).u8 (2).u8 (8).i32 (4).i32 (2).bytes,
          [] (const QMChannelSession&, FakeUnitState& s) { EXPECT_EQ (s.pcTable.back(), pc (2, 8, 4, 2)); } },
        { "switch/knob table write",
          make<UploadCustomSwitchKnobSession> (std::vector<CustomSwitchKnobEntry> { switchKnob (3, 1, 9, 10) }), Pattern::ack,
          1, 24, P().i32 (1).i32 (3).i32 (1).i32 (9).i32 (10).bytes,
          [] (const QMChannelSession&, FakeUnitState& s) { EXPECT_EQ (s.switchKnobTable.back(), switchKnob (3, 1, 9, 10)); } },
        { "whole CC table read", make<DownloadCustomizeCCSession> (std::vector<CustomCCEntry> {}), Pattern::data, 2, 2,
          P().i32 (0).bytes,
          [] (const QMChannelSession& session, FakeUnitState&) { EXPECT_EQ (resultOf<DownloadCustomizeCCSession> (session), kUnitCC); } },
        { "PC read by key", make<DownloadCustomizePCSession> (std::vector<CustomPCEntry> { pc (2, 6, 99, 99) }), Pattern::data,
          2, 3, P().i32 (1).u8 (2).u8 (6).bytes,
          [] (const QMChannelSession& session, FakeUnitState&) {
              // Only kind and number go out as the key. The two 99s never reach the payload, and
              // the answer must bring the unit's own 0 and 4 in their place.
              EXPECT_EQ (resultOf<DownloadCustomizePCSession> (session), (std::vector<CustomPCEntry> { pc (2, 6, 0, 4) }));
          } },
        { "whole switch/knob table read", make<DownloadCustomSwitchKnobSession> (std::vector<CustomSwitchKnobEntry> {}),
          Pattern::data, 2, 24, Bytes { 0, 0, 0, 0 },
          [] (const QMChannelSession& session, FakeUnitState&) {
              EXPECT_EQ (resultOf<DownloadCustomSwitchKnobSession> (session), kUnitSwitchKnob);
          } },
        { "current slot", make<GetCurrentPresetSlotSession>(), Pattern::data, 2, 16, {},
          [] (const QMChannelSession& session, FakeUnitState&) {
              // Type and model as seeded; two different numbers, so that swapped fields would
              // show.
              EXPECT_EQ (resultOf<GetCurrentPresetSlotSession> (session).type, 3);
              EXPECT_EQ (resultOf<GetCurrentPresetSlotSession> (session).model, 4);
          } },
        { "name read", make<GetDeviceNameSession>(), Pattern::data, 2, 17, {},
          [] (const QMChannelSession& session, FakeUnitState&) { EXPECT_EQ (resultOf<GetDeviceNameSession> (session), "W4 Head"); } },
        { "name write ends with a 0 byte", make<SetDeviceNameSession> (std::string ("Stage Left")), Pattern::ack, 1, 17,
          P().text ("Stage Left").u8 (0).bytes,
          [] (const QMChannelSession&, FakeUnitState& s) { EXPECT_EQ (s.name, "Stage Left"); } },
        { "SSID write has a length and no terminator", make<UploadBleSsidSession> (std::string ("ZH-Net")), Pattern::ack, 1,
          23, P().i32 (6).text ("ZH-Net").bytes,
          [] (const QMChannelSession&, FakeUnitState& s) { EXPECT_EQ (s.bleSsid, "ZH-Net"); } },
        { "serial number", make<DownloadSerialNumberSession>(), Pattern::data, 2, 35, {},
          [] (const QMChannelSession& session, FakeUnitState&) {
              EXPECT_EQ (resultOf<DownloadSerialNumberSession> (session), "ZH4-000123");
          } },
        { "output level sends its low byte", make<UploadOutputLevelSession> (0x1C8), Pattern::fireAndForget, 1, 37,
          Bytes { 0xC8 }, [] (const QMChannelSession&, FakeUnitState& s) { EXPECT_EQ (s.outputLevel, 0xC8); } },
        { "factory reset", make<FactoryResetSession>(), Pattern::classOnly, 9, 0, {},
          [] (const QMChannelSession&, FakeUnitState& s) {
              // The count shows that the reset reached the unit exactly once.
              EXPECT_EQ (s.factoryResets, 1);
              EXPECT_TRUE (s.ccTable.empty()) << "the unit's tables are back to the factory's";
          } },
        { "stored preset position", make<SetToHwPresetPositionSession>(), Pattern::classOnly, 19, 0, {},
          [] (const QMChannelSession&, FakeUnitState& s) { EXPECT_EQ (s.storedPositionCalls, 1); } },
    };
}
} // namespace

TEST (UnitSettingSessions, EveryExchangeSendsItsRequestAndReadsTheUnitsAnswer)
{
    const auto cases = exchangeCases();
    // Stops the test when a row is lost or added, so the number must be raised along with the
    // table.
    ASSERT_EQ (cases.size(), 22u);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        // A request missing from the table also fails here, since an empty result equals no
        // pattern.
        EXPECT_EQ (tablePattern (c.requestClass, c.command), c.pattern) << "the command table answers otherwise";

        UnitRig rig;
        // Seeded before the session runs, because the reads answer from this state.
        rig.unit.withState (seedUnit);
        const SessionPtr session = c.makeSession();
        ASSERT_TRUE (session->run (rig.device.get())) << session->getErrorCode();
        EXPECT_EQ (session->getErrorCode(), UnitError::kNone);
        // The unanswered writes may return before the unit has taken the message, and both the log
        // and the state are read next.
        ASSERT_TRUE (rig.unit.waitForHandled (1));

        const auto received = rig.unit.received();
        // One message per exchange, neither repeated nor followed by another; it also guards the
        // access to received[0].
        ASSERT_EQ (received.size(), 1u);
        const Frame request = parse (received[0]);
        EXPECT_EQ (request.messageClass, c.requestClass);
        EXPECT_EQ (request.command, c.command);
        EXPECT_EQ (request.payload, c.payload);
        // Runs after the request was handled, with the finished session and the unit's state
        // together, so a row can check either or both.
        rig.unit.withState ([&] (FakeUnitState& s) { c.expect (*session, s); });
    }
}

TEST (UnitSettingSessions, ReadsOfTheWrongLengthFailWithError7AndKeepNothing)
{
    struct Case
    {
        const char* label;
        std::function<SessionPtr()> makeSession;
        // Tells whether the result is still in its initial state. A partly read reply must not
        // leave anything behind, not even the entries that arrived whole.
        std::function<bool (const QMChannelSession&)> resultIsEmpty;
    };
    // A CC entry takes 6 bytes, so three of them after a four-byte count make 22, and the reply
    // cut by one byte has 21. The count then promises more than the payload holds.
    const Case cases[] {
        { "CC table of 21 bytes for 3 entries", make<DownloadCustomizeCCSession> (std::vector<CustomCCEntry> {}),
          [] (const QMChannelSession& s) { return resultOf<DownloadCustomizeCCSession> (s).empty(); } },
        { "PC table one byte short", make<DownloadCustomizePCSession> (std::vector<CustomPCEntry> {}),
          [] (const QMChannelSession& s) { return resultOf<DownloadCustomizePCSession> (s).empty(); } },
        { "switch/knob table one byte short", make<DownloadCustomSwitchKnobSession> (std::vector<CustomSwitchKnobEntry> {}),
          [] (const QMChannelSession& s) { return resultOf<DownloadCustomSwitchKnobSession> (s).empty(); } },
        { "slot of one byte", make<GetCurrentPresetSlotSession>(),
          [] (const QMChannelSession& s) {
              // The seeded slot is type 3, model 4. A session that stored the one byte it got
              // before checking the length would show a type of 3 here.
              const PresetSlot& slot = resultOf<GetCurrentPresetSlotSession> (s);
              return slot.type == 0 && slot.model == 0;
          } },
        { "serial number shorter than its length", make<DownloadSerialNumberSession>(),
          [] (const QMChannelSession& s) { return resultOf<DownloadSerialNumberSession> (s).empty(); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        UnitRig rig;
        // The tables must hold entries, or a result left empty would prove nothing.
        rig.unit.withState (seedUnit);
        rig.unit.injectFault (Fault::truncatePayload);
        const SessionPtr session = c.makeSession();
        EXPECT_FALSE (session->run (rig.device.get()));
        // The reply is of the right class and command, so it is matched to the request and fails
        // only when its length is checked, unlike a damaged frame, which ends as kNoReply.
        EXPECT_EQ (session->getErrorCode(), UnitError::kWrongPayloadLength);
        EXPECT_TRUE (c.resultIsEmpty (*session));
    }
}

TEST (UnitSettingSessions, ANameReplyIsCutAtSixteenBytes)
{
    // The first name has 20 letters and loses the last four, Q to T. The second is exactly 16
    // bytes long and must come back whole, which pins the limit from both sides.
    const std::pair<std::string, std::string> cases[] {
        { "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP" },
        { "Sixteen bytes 16", "Sixteen bytes 16" },
        { "", "" },
    };
    for (const auto& [onUnit, read] : cases)
    {
        SCOPED_TRACE (onUnit);
        UnitRig rig;
        rig.unit.withState ([&] (FakeUnitState& s) { s.name = onUnit; });
        GetDeviceNameSession session;
        ASSERT_TRUE (session.run (rig.device.get()));
        EXPECT_EQ (session.getResult(), read);
    }
}

TEST (UnitSettingSessions, RequestsLongerThanOnePayloadFailBeforeAnythingIsSent)
{
    struct Case
    {
        const char* label;
        std::function<SessionPtr()> makeSession;
        // Whether the request fits into one payload; those that do must also be answered by the
        // unit.
        bool fits;
    };
    // The entries are all alike, since only their number matters to the length.
    const auto ccEntries = [] (std::size_t n) { return std::vector<CustomCCEntry> (n, cc (2, 1, 1)); };
    const auto pcKeys = [] (std::size_t n) { return std::vector<CustomPCEntry> (n, pc (2, 1, 0, 0)); };
    const auto toggles = [] (std::size_t n) { return std::vector<ToggleEntry> (n, ToggleEntry { 3, 1 }); };
    const auto switchKnobs = [] (std::size_t n) { return std::vector<CustomSwitchKnobEntry> (n, switchKnob (1, 1, 1, 1)); };
    // The rows agree on a limit of 768 bytes. 382 toggles take 4 + 382 * 2 = 768 and fit, while
    // 383 take 770. A name of 767 bytes needs one more for its closing 0, and an SSID of 764 bytes
    // needs 4 more for its length. 127 CC entries take 4 + 127 * 6 = 766, and one more makes 772.
    // When read by key, a switch/knob entry sends only 4 bytes, so 191 of them fill the payload
    // exactly.
    const Case cases[] {
        { "127 CC entries", make<UploadCustomCCSession> (ccEntries (127)), true },
        { "128 CC entries", make<UploadCustomCCSession> (ccEntries (128)), false },
        { "47 switch/knob entries", make<UploadCustomSwitchKnobSession> (switchKnobs (47)), true },
        { "48 switch/knob entries", make<UploadCustomSwitchKnobSession> (switchKnobs (48)), false },
        { "382 toggles", make<UploadToggleSession> (toggles (382)), true },
        { "383 toggles", make<UploadToggleSession> (toggles (383)), false },
        { "383 PC keys", make<DownloadCustomizePCSession> (pcKeys (383)), false },
        { "191 switch/knob keys", make<DownloadCustomSwitchKnobSession> (switchKnobs (191)), true },
        { "192 switch/knob keys", make<DownloadCustomSwitchKnobSession> (switchKnobs (192)), false },
        { "name of 767 bytes", make<SetDeviceNameSession> (std::string (767, 'n')), true },
        { "name of 768 bytes", make<SetDeviceNameSession> (std::string (768, 'n')), false },
        { "SSID of 764 bytes", make<UploadBleSsidSession> (std::string (764, 's')), true },
        { "SSID of 765 bytes", make<UploadBleSsidSession> (std::string (765, 's')), false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        UnitRig rig;
        const SessionPtr session = c.makeSession();
        EXPECT_EQ (session->run (rig.device.get()), c.fits) << session->getErrorCode();
        // A request that fits has been sent and answered, so the check for an untouched unit
        // applies only to the others.
        if (c.fits)
            continue;
        // The same code as for a unit that stays silent, so the code alone does not tell a caller
        // that the request was too long and never left.
        EXPECT_EQ (session->getErrorCode(), UnitError::kNoReply);
        // The unit handles messages in order: once a later probe is answered, anything sent
        // before it would have been logged.
        GetDeviceNameSession probe;
        ASSERT_TRUE (probe.run (rig.device.get()));
        ASSERT_TRUE (rig.unit.waitForHandled (1));
        // The single message is the probe's own; a second one would mean that the oversized
        // request had gone out.
        EXPECT_EQ (rig.unit.received().size(), 1u);
    }
}

TEST (UnitSettingSessions, WritesWithoutAnswerSucceedAgainstASilentUnit)
{
    // The three writes of the fire-and-forget pattern. The other writes wait for a reply and would
    // fail here.
    const std::function<SessionPtr()> writes[] {
        make<UploadDspParameterSession> (8, 3, 0.5f),
        make<UploadDspSingleBlockOnOffSession> (8, uint8_t (0)),
        make<UploadOutputLevelSession> (40),
    };
    UnitRig rig;
    // Disconnected once for the whole test, so the writes and the read below meet the same silent
    // unit.
    rig.unit.disconnect();
    for (const auto& makeSession : writes)
    {
        const SessionPtr session = makeSession();
        EXPECT_TRUE (session->run (rig.device.get()));
        EXPECT_EQ (session->getErrorCode(), UnitError::kNone);
    }
    // A read needs an answer, so its failure confirms that the writes above succeeded without one.
    GetDspParameterSession read (8, 3);
    EXPECT_FALSE (read.run (rig.device.get()));
    EXPECT_EQ (read.getErrorCode(), UnitError::kNoReply) << "the unit was silent indeed";
}

TEST (UnitTableLookups, FindTheFirstEntryOfAKey)
{
    // Kind 2, number 7 is there twice. The lookup must return 11 from the first entry and not 13
    // from the last.
    const std::vector<CustomCCEntry> ccTable { cc (2, 7, 11), cc (0, 7, 12), cc (2, 7, 13) };
    const struct
    {
        uint8_t kind, number;
        int32_t knob;
    } ccCases[] { { 0, 7, 12 }, { 2, 7, 11 }, { 0, 8, 0 }, { 1, 7, 0 } };
    // The last two rows find no entry and get 0. A caller cannot tell that from an entry whose
    // knob is 0.
    for (const auto& c : ccCases)
        EXPECT_EQ (findCustomCC (ccTable, c.kind, c.number), c.knob) << int (c.kind) << "/" << int (c.number);
    EXPECT_EQ (findCustomCC ({}, 2, 7), 0);

    // The third entry repeats the key of the first with zeros, so a search that went on to the
    // last match would return 0 and 0 instead of 3 and 1.
    const std::vector<CustomPCEntry> pcTable { pc (2, 5, 3, 1), pc (0, 5, 4, 2), pc (2, 5, 0, 0) };
    const struct
    {
        uint8_t kind, number;
        bool found;
        int32_t type, model;
    } pcCases[] { { 2, 5, true, 3, 1 }, { 0, 5, true, 4, 2 }, { 2, 6, false, -7, -8 } };
    for (const auto& c : pcCases)
    {
        // Values no entry holds. On a miss the lookup must leave both untouched, which is why the
        // row for number 6 expects -7 and -8 back.
        int32_t type = -7, model = -8;
        EXPECT_EQ (findCustomPC (pcTable, c.kind, c.number, type, model), c.found);
        EXPECT_EQ (type, c.type);
        EXPECT_EQ (model, c.model);
    }
}

TEST (UnitRequestMessages, EachBuilderFramesItsRequest)
{
    using P = PayloadBuilder;
    // The expected payload is the number 77, the length 3, these bytes and then a 6. That last
    // byte is the low byte of their sum: 9 + 250 + 3 = 262, and 262 - 256 = 6.
    const Bytes block { 9, 250, 3 };
    struct Case
    {
        const char* label;
        // Takes the output buffer and its capacity and returns the length of the frame, or 0 when
        // none was built.
        std::function<int (uint8_t*, int)> build;
        uint8_t requestClass, command;
        Bytes payload;
    };
    // Each row builds on channel 5. The two write variants carry the same payload layout as the
    // ordinary table writes and differ in the class, 6 instead of 1. A single block's code goes
    // out in four bytes, so 300 stays whole, while the toggle row cuts 260 to 4.
    const Case cases[] {
        { "CC table", [] (uint8_t* o, int n) { return buildUploadCustomCCMessage (5, { cc (2, 7, 11) }, o, n); }, 1, 2,
          P().i32 (1).u8 (2).u8 (7).i32 (11).bytes },
        { "PC table", [] (uint8_t* o, int n) { return buildUploadCustomPCMessage (5, { pc (2, 5, 3, 1) }, o, n); }, 1, 3,
          P().i32 (1).u8 (2).u8 (5).i32 (3).i32 (1).bytes },
        { "dsp parameter", [] (uint8_t* o, int n) { return buildDspParameterMessage (5, 8, 3, -1.5f, o, n); }, 1, 4,
          P().i32 (8).i32 (3).f32 (-1.5f).bytes },
        { "toggles", [] (uint8_t* o, int n) { return buildToggleMessage (5, { { 260, 1 } }, o, n); }, 1, 5,
          P().i32 (1).u8 (4).u8 (1).bytes },
        { "exchange", [] (uint8_t* o, int n) { return buildExchangeMessage (5, 4, 6, o, n); }, 1, 6, P().i32 (4).i32 (6).bytes },
        { "block on", [] (uint8_t* o, int n) { return buildSingleBlockOnOffMessage (5, 300, 1, o, n); }, 1, 21,
          P().i32 (300).u8 (1).bytes },
        { "unit byte", [] (uint8_t* o, int n) { return buildUnitByteMessage (5, o, n); }, 1, 25, {} },
        { "data block", [&] (uint8_t* o, int n) { return buildDataBlockMessage (5, 77, block.data(), 3, o, n); }, 1, 34,
          P().i32 (77).i32 (3).u8 (9).u8 (250).u8 (3).u8 (6).bytes },
        { "preset", [] (uint8_t* o, int n) { return buildDownloadPresetMessage (5, 2, 4, o, n); }, 2, 1, Bytes { 2, 4 } },
        { "CC read by key", [] (uint8_t* o, int n) { return buildDownloadCCMessage (5, { cc (2, 7, 11) }, o, n); }, 2, 2,
          P().i32 (1).u8 (2).u8 (7).bytes },
        { "PC read by key", [] (uint8_t* o, int n) { return buildDownloadPCMessage (5, { pc (0, 9, 1, 1) }, o, n); }, 2, 3,
          P().i32 (1).u8 (0).u8 (9).bytes },
        { "whole CC read", [] (uint8_t* o, int n) { return buildDownloadWholeCCMessage (5, o, n); }, 2, 2, P().i32 (0).bytes },
        { "whole PC read", [] (uint8_t* o, int n) { return buildDownloadWholePCMessage (5, o, n); }, 2, 3, P().i32 (0).bytes },
        { "CC table write variant", [] (uint8_t* o, int n) { return buildTableWriteCCMessage (5, { cc (2, 1, 2) }, o, n); },
          6, 2, P().i32 (1).u8 (2).u8 (1).i32 (2).bytes },
        { "PC table write variant", [] (uint8_t* o, int n) { return buildTableWritePCMessage (5, { pc (2, 1, 2, 3) }, o, n); },
          6, 3, P().i32 (1).u8 (2).u8 (1).i32 (2).i32 (3).bytes },
        { "factory reset", [] (uint8_t* o, int n) { return buildFactoryResetMessage (5, o, n); }, 9, 0, {} },
        { "stored preset position", [] (uint8_t* o, int n) { return buildHwPresetPositionMessage (5, o, n); }, 19, 0, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        // A null buffer must be refused with 0 even when the capacity given would be large enough.
        EXPECT_EQ (c.build (nullptr, kFrameCapacity), 0);
        Bytes frame (kFrameCapacity);
        const int length = c.build (frame.data(), int (frame.size()));
        // Must hold before the resize: a length of 0 would leave an empty frame, and reading
        // frame[2] would be out of bounds.
        ASSERT_GT (length, 0);
        frame.resize (std::size_t (length));
        // Checked on the raw frame because parse does not keep the channel.
        EXPECT_EQ (frame[2], 5) << "channel";
        const Frame parsed = parse (frame);
        EXPECT_EQ (parsed.messageClass, c.requestClass);
        EXPECT_EQ (parsed.command, c.command);
        EXPECT_EQ (parsed.payload, c.payload);
    }
    uint8_t out[kFrameCapacity];
    // 128 entries need 4 + 128 * 6 = 772 bytes. The builder must return 0 rather than a frame with
    // part of the table, and the session test above relies on the same limit.
    EXPECT_EQ (buildUploadCustomCCMessage (5, std::vector<CustomCCEntry> (128), out, kFrameCapacity), 0)
        << "a table longer than one payload is not framed";
}
