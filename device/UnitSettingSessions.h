#pragma once

#include "CustomEntries.h"
#include "QMDeviceSession.h"
#include "UnitCommands.h"
#include "UnitPayload.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace qm::device
{
/** The short exchanges with the unit: DSP parameters and block states, block order, the three
    assignment tables, names, serial number, output level, current slot, realtime values, factory
    reset and the return to the stored preset position.

    Each is one row (a struct below) giving its request's class and command, its arguments, the
    result it keeps, how it writes its request payload and how it reads the reply. One template,
    UnitSettingSession, runs every row with the reply pattern the command table gives its request,
    so a row holds only what differs. */

/** A block's on/off state as UploadToggleSession sends it: the low byte of the code, then active. */
struct ToggleEntry
{
    int32_t blockCode = 0;
    uint8_t active = 0;

    void writeTo (RecordWriter& out) const
    {
        out.u8 (uint8_t (blockCode));
        out.u8 (active);
    }
};

/** Any thread: the toggle list on the wire, i32 n, then two bytes per entry. The bytes written,
    or 0 when they do not fit. */
int writeToggleTable (const std::vector<ToggleEntry>& entries, uint8_t* out, int capacity);

/** The result of a row that keeps none. */
struct NoResult
{
};

struct RealtimeInfo
{
    float inputLevel = 0.0f;
    float outputLevel = 0.0f;
    float transformerNeedle = 0.0f;
};

struct PresetSlot
{
    uint8_t type = 0;
    uint8_t model = 0;
};

/** The longest name the unit reports; a longer reply is cut. */
constexpr int kDeviceNameMaxBytes = 16;

/** Any thread: the command table's row for a request, or a row of pattern `repeated` with reply
    class 0 when there is none (which no exchange of the family may name). */
constexpr CommandRow commandRowOf (uint8_t requestClass, uint8_t command)
{
    for (const auto& row : kCommandTable)
        if (row.requestClass == requestClass && row.command == command)
            return row;
    return { requestClass, command, ReplyPattern::repeated, 0 };
}

/** Runs one row: builds its request in a 768-byte payload (too long: error 1, nothing sent),
    exchanges it in the pattern of its command-table row, and on a data reply lets the row read
    its result (a row's refusal is its error code; the result is then left empty). Runs on the
    calling thread and blocks it for at most one reply time-out; one object, one thread. */
template <typename Row, typename Arguments = typename Row::Arguments>
class UnitSettingSession;

template <typename Row, typename... Fields>
class UnitSettingSession<Row, std::tuple<Fields...>> final : public QMChannelSession
{
public:
    using Result = typename Row::Result;
    static constexpr CommandRow kRow = commandRowOf (Row::kRequestClass, Row::kCommand);
    static_assert (kRow.pattern != ReplyPattern::repeated, "the command table has no such single exchange");

    /** Copies the arguments (lists included). */
    explicit UnitSettingSession (Fields... fields) : arguments (std::move (fields)...) {}

    /** The thread that ran it, after a successful run: what the unit answered. */
    const Result& getResult() const { return result; }

private:
    bool perform (QMDevice& device, int channel) override
    {
        result = Result {};
        UnitPayloadWriter payload;
        Row::writeRequest (arguments, payload);
        if (! payload.ok())
            return fail (UnitError::kNoReply);
        if constexpr (kRow.pattern == ReplyPattern::none)
            return fireAndForget (device, channel, kRow.command, payload.data(), payload.size());
        else if constexpr (kRow.pattern == ReplyPattern::classOnly)
            return classOnlyAnswer (device, channel, kRow.requestClass, kRow.replyClass);
        else if constexpr (kRow.replyClass == MessageClass::kAck)
            return setWithAck (device, channel, kRow.command, payload.data(), payload.size());
        else
        {
            UnitReply reply;
            if (! getData (device, channel, kRow.command, payload.data(), payload.size(), reply))
                return false;
            if (const int error = Row::readReply (reply, result); error != UnitError::kNone)
            {
                result = Result {};
                return fail (error);
            }
            return true;
        }
    }

    const std::tuple<Fields...> arguments;
    Result result {};
};

/** The rows. Each: kRequestClass, kCommand, Arguments (the constructor's, in order), Result,
    writeRequest (arguments, payload) and, for data replies, readReply (reply, result) -> error. */
namespace exchange
{
    /** Rows that send no payload, or keep no result, take these. */
    struct NoRequest
    {
        using Arguments = std::tuple<>;
        static void writeRequest (const Arguments&, UnitPayloadWriter&) {}
    };

    struct UploadDspParameter
    {
        static constexpr uint8_t kRequestClass = MessageClass::kSet, kCommand = Command::kDspParameter;
        using Arguments = std::tuple<int32_t, int32_t, float>; // block code, parameter index, value
        using Result = NoResult;
        static void writeRequest (const Arguments&, UnitPayloadWriter&);
    };

    struct GetDspParameter
    {
        static constexpr uint8_t kRequestClass = MessageClass::kGet, kCommand = Command::kDspParameter;
        using Arguments = std::tuple<int32_t, int32_t>; // block code, parameter index
        using Result = float;
        static void writeRequest (const Arguments&, UnitPayloadWriter&);
        static int readReply (const UnitReply&, Result&);
    };

    struct UploadDspSingleBlockOnOff
    {
        static constexpr uint8_t kRequestClass = MessageClass::kSet, kCommand = Command::kSingleBlockOnOff;
        using Arguments = std::tuple<int32_t, uint8_t>; // block code, on
        using Result = NoResult;
        static void writeRequest (const Arguments&, UnitPayloadWriter&);
    };

    /** A one-byte state asked by one i32: a block's on/off (2/21) or a switch's state (2/22). */
    template <uint8_t CommandByte>
    struct GetByteState
    {
        static constexpr uint8_t kRequestClass = MessageClass::kGet, kCommand = CommandByte;
        using Arguments = std::tuple<int32_t>;
        using Result = uint8_t;
        static void writeRequest (const Arguments& arguments, UnitPayloadWriter& payload)
        {
            payload.u32 (uint32_t (std::get<0> (arguments)));
        }
        static int readReply (const UnitReply& reply, Result& result)
        {
            result = reply.payload[0];
            return UnitError::kNone;
        }
    };

    struct GetRealtimeInfo : NoRequest
    {
        static constexpr uint8_t kRequestClass = MessageClass::kGet, kCommand = Command::kRealtimeInfo;
        using Result = RealtimeInfo;
        static int readReply (const UnitReply&, Result&);
    };

    /** Two i32 codes: the block to replace and the block that takes its place. */
    struct UploadExchange
    {
        static constexpr uint8_t kRequestClass = MessageClass::kSet, kCommand = Command::kExchangeBlocks;
        using Arguments = std::tuple<int32_t, int32_t>;
        using Result = NoResult;
        static void writeRequest (const Arguments&, UnitPayloadWriter&);
    };

    /** A list sent whole and acknowledged: i32 n and the entries in their wire form. */
    template <typename Entry, uint8_t CommandByte>
    struct UploadList
    {
        static constexpr uint8_t kRequestClass = MessageClass::kSet, kCommand = CommandByte;
        using Arguments = std::tuple<std::vector<Entry>>;
        using Result = NoResult;
        static void writeRequest (const Arguments& arguments, UnitPayloadWriter& payload)
        {
            payload.claim (writeEntryTable (std::get<0> (arguments), payload.data(), payload.capacity()));
        }
    };

    /** A table read: the key list goes out, the entries the unit holds for it come back, and a
        reply of another length than 4 + n entries fails with error 7. */
    template <typename Entry, uint8_t CommandByte, int (*WriteKeys) (const std::vector<Entry>&, uint8_t*, int)>
    struct DownloadTable
    {
        static constexpr uint8_t kRequestClass = MessageClass::kGet, kCommand = CommandByte;
        using Arguments = std::tuple<std::vector<Entry>>;
        using Result = std::vector<Entry>;
        static void writeRequest (const Arguments& arguments, UnitPayloadWriter& payload)
        {
            payload.claim (WriteKeys (std::get<0> (arguments), payload.data(), payload.capacity()));
        }
        static int readReply (const UnitReply& reply, Result& result)
        {
            return readEntryTable (reply.payload.data(), reply.payloadLength, result) ? UnitError::kNone
                                                                                       : UnitError::kWrongPayloadLength;
        }
    };

    struct GetCurrentPresetSlot : NoRequest
    {
        static constexpr uint8_t kRequestClass = MessageClass::kGet, kCommand = Command::kCurrentPresetSlot;
        using Result = PresetSlot;
        static int readReply (const UnitReply&, Result&);
    };

    struct GetDeviceName : NoRequest
    {
        static constexpr uint8_t kRequestClass = MessageClass::kGet, kCommand = Command::kDeviceName;
        using Result = std::string;
        static int readReply (const UnitReply&, Result&);
    };

    /** The name's bytes and a 0 byte. */
    struct SetDeviceName
    {
        static constexpr uint8_t kRequestClass = MessageClass::kSet, kCommand = Command::kDeviceName;
        using Arguments = std::tuple<std::string>;
        using Result = NoResult;
        static void writeRequest (const Arguments&, UnitPayloadWriter&);
    };

    /** i32 length and the text's bytes, without a terminator. */
    struct UploadBleSsid
    {
        static constexpr uint8_t kRequestClass = MessageClass::kSet, kCommand = Command::kBleSsid;
        using Arguments = std::tuple<std::string>;
        using Result = NoResult;
        static void writeRequest (const Arguments&, UnitPayloadWriter&);
    };

    struct DownloadSerialNumber : NoRequest
    {
        static constexpr uint8_t kRequestClass = MessageClass::kGet, kCommand = Command::kSerialNumber;
        using Result = std::string;
        static int readReply (const UnitReply&, Result&);
    };

    /** The level's low byte. */
    struct UploadOutputLevel
    {
        static constexpr uint8_t kRequestClass = MessageClass::kSet, kCommand = Command::kOutputLevel;
        using Arguments = std::tuple<int32_t>;
        using Result = NoResult;
        static void writeRequest (const Arguments&, UnitPayloadWriter&);
    };

    /** A request answered by a class alone. */
    template <uint8_t RequestClass>
    struct ClassOnly : NoRequest
    {
        static constexpr uint8_t kRequestClass = RequestClass, kCommand = Command::kNone;
        using Result = NoResult;
    };
} // namespace exchange

using UploadDspParameterSession = UnitSettingSession<exchange::UploadDspParameter>;
using GetDspParameterSession = UnitSettingSession<exchange::GetDspParameter>;
using UploadDspSingleBlockOnOffSession = UnitSettingSession<exchange::UploadDspSingleBlockOnOff>;
using GetDspSingleBlockOnOffSession = UnitSettingSession<exchange::GetByteState<Command::kSingleBlockOnOff>>;
/** The sync asks switch 10, the cabinet switch. */
using GetSwitchOnOffSession = UnitSettingSession<exchange::GetByteState<Command::kSwitchOnOff>>;
using GetRealtimeInfoSession = UnitSettingSession<exchange::GetRealtimeInfo>;
using UploadToggleSession = UnitSettingSession<exchange::UploadList<ToggleEntry, Command::kToggles>>;
using UploadExchangeSession = UnitSettingSession<exchange::UploadExchange>;
using UploadCustomCCSession = UnitSettingSession<exchange::UploadList<CustomCCEntry, Command::kCustomCC>>;
using UploadCustomPCSession = UnitSettingSession<exchange::UploadList<CustomPCEntry, Command::kCustomPC>>;
using UploadCustomSwitchKnobSession
    = UnitSettingSession<exchange::UploadList<CustomSwitchKnobEntry, Command::kCustomSwitchKnob>>;
/** An empty key list asks for the whole table. */
using DownloadCustomizeCCSession = UnitSettingSession<exchange::DownloadTable<CustomCCEntry, Command::kCustomCC, writeCCKeys>>;
using DownloadCustomizePCSession = UnitSettingSession<exchange::DownloadTable<CustomPCEntry, Command::kCustomPC, writePCKeys>>;
using DownloadCustomSwitchKnobSession
    = UnitSettingSession<exchange::DownloadTable<CustomSwitchKnobEntry, Command::kCustomSwitchKnob, writeSwitchKnobKeys>>;
using GetCurrentPresetSlotSession = UnitSettingSession<exchange::GetCurrentPresetSlot>;
using GetDeviceNameSession = UnitSettingSession<exchange::GetDeviceName>;
using SetDeviceNameSession = UnitSettingSession<exchange::SetDeviceName>;
using UploadBleSsidSession = UnitSettingSession<exchange::UploadBleSsid>;
using DownloadSerialNumberSession = UnitSettingSession<exchange::DownloadSerialNumber>;
using UploadOutputLevelSession = UnitSettingSession<exchange::UploadOutputLevel>;
using FactoryResetSession = UnitSettingSession<exchange::ClassOnly<MessageClass::kFactoryReset>>;
using SetToHwPresetPositionSession = UnitSettingSession<exchange::ClassOnly<MessageClass::kGoToStoredPosition>>;

/** Any thread, over a downloaded table: the control code of the first entry with this kind and
    controller number; 0 when there is none. */
int32_t findCustomCC (const std::vector<CustomCCEntry>& table, uint8_t kind, uint8_t controlNumber);

/** Any thread, over a downloaded table: true with the type and model of the first entry with
    this kind and program number; false, the outputs untouched, when there is none. */
bool findCustomPC (const std::vector<CustomPCEntry>& table, uint8_t kind, uint8_t presetNumber, int32_t& type,
                   int32_t& model);
} // namespace qm::device
