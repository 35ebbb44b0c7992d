#include "UnitRequestMessages.h"

#include "SysExFrame.h"
#include "UnitCommands.h"
#include "UnitPayload.h"

namespace qm::device
{
namespace
{
    int frameOf (uint8_t channel, uint8_t messageClass, uint8_t command, const UnitPayloadWriter& payload, uint8_t* out,
                 int capacity)
    {
        if (out == nullptr || ! payload.ok())
            return 0;
        return buildSysExFrame (channel, messageClass, command, payload.data(), payload.size(), out, capacity);
    }

    /** A request written as the session of its row writes it. */
    template <typename Row>
    int rowMessage (uint8_t channel, const typename Row::Arguments& arguments, uint8_t* out, int capacity)
    {
        UnitPayloadWriter payload;
        Row::writeRequest (arguments, payload);
        return frameOf (channel, Row::kRequestClass, Row::kCommand, payload, out, capacity);
    }

    template <typename Entry>
    int tableMessage (uint8_t channel, uint8_t messageClass, uint8_t command, const std::vector<Entry>& entries,
                      uint8_t* out, int capacity)
    {
        UnitPayloadWriter payload;
        payload.claim (writeEntryTable (entries, payload.data(), payload.capacity()));
        return frameOf (channel, messageClass, command, payload, out, capacity);
    }

    using CCRead = exchange::DownloadTable<CustomCCEntry, Command::kCustomCC, writeCCKeys>;
    using PCRead = exchange::DownloadTable<CustomPCEntry, Command::kCustomPC, writePCKeys>;
} // namespace

int buildUploadCustomCCMessage (uint8_t channel, const std::vector<CustomCCEntry>& entries, uint8_t* out, int capacity)
{
    return tableMessage (channel, MessageClass::kSet, Command::kCustomCC, entries, out, capacity);
}

int buildUploadCustomPCMessage (uint8_t channel, const std::vector<CustomPCEntry>& entries, uint8_t* out, int capacity)
{
    return tableMessage (channel, MessageClass::kSet, Command::kCustomPC, entries, out, capacity);
}

int buildDspParameterMessage (uint8_t channel, int32_t blockCode, int32_t parameterIndex, float value, uint8_t* out,
                              int capacity)
{
    return rowMessage<exchange::UploadDspParameter> (channel, { blockCode, parameterIndex, value }, out, capacity);
}

int buildToggleMessage (uint8_t channel, const std::vector<ToggleEntry>& entries, uint8_t* out, int capacity)
{
    return tableMessage (channel, MessageClass::kSet, Command::kToggles, entries, out, capacity);
}

int buildExchangeMessage (uint8_t channel, int32_t oldBlockCode, int32_t newBlockCode, uint8_t* out, int capacity)
{
    return rowMessage<exchange::UploadExchange> (channel, { oldBlockCode, newBlockCode }, out, capacity);
}

int buildSingleBlockOnOffMessage (uint8_t channel, int32_t blockCode, uint8_t on, uint8_t* out, int capacity)
{
    return rowMessage<exchange::UploadDspSingleBlockOnOff> (channel, { blockCode, on }, out, capacity);
}

int buildUnitByteMessage (uint8_t channel, uint8_t* out, int capacity)
{
    return frameOf (channel, MessageClass::kSet, Command::kUnitByte, UnitPayloadWriter(), out, capacity);
}

int buildDataBlockMessage (uint8_t channel, int32_t id, const uint8_t* bytes, int length, uint8_t* out, int capacity)
{
    if (length < 0 || (bytes == nullptr && length > 0))
        return 0;
    UnitPayloadWriter payload;
    payload.u32 (uint32_t (id));
    payload.u32 (uint32_t (length));
    payload.bytesFrom (bytes, std::size_t (length));
    uint8_t sum = 0;
    for (int i = 0; i < length; ++i)
        sum = uint8_t (sum + bytes[i]);
    payload.u8 (sum);
    return frameOf (channel, MessageClass::kSet, Command::kDataBlock, payload, out, capacity);
}

int buildDownloadPresetMessage (uint8_t channel, int model, int type, uint8_t* out, int capacity)
{
    UnitPayloadWriter payload;
    payload.u8 (uint8_t (model));
    payload.u8 (uint8_t (type));
    return frameOf (channel, MessageClass::kGet, Command::kPreset, payload, out, capacity);
}

int buildDownloadCCMessage (uint8_t channel, const std::vector<CustomCCEntry>& keys, uint8_t* out, int capacity)
{
    return rowMessage<CCRead> (channel, { keys }, out, capacity);
}

int buildDownloadPCMessage (uint8_t channel, const std::vector<CustomPCEntry>& keys, uint8_t* out, int capacity)
{
    return rowMessage<PCRead> (channel, { keys }, out, capacity);
}

int buildDownloadWholeCCMessage (uint8_t channel, uint8_t* out, int capacity)
{
    return buildDownloadCCMessage (channel, {}, out, capacity);
}

int buildDownloadWholePCMessage (uint8_t channel, uint8_t* out, int capacity)
{
    return buildDownloadPCMessage (channel, {}, out, capacity);
}

int buildTableWriteCCMessage (uint8_t channel, const std::vector<CustomCCEntry>& entries, uint8_t* out, int capacity)
{
    return tableMessage (channel, MessageClass::kTableWrite, Command::kCustomCC, entries, out, capacity);
}

int buildTableWritePCMessage (uint8_t channel, const std::vector<CustomPCEntry>& entries, uint8_t* out, int capacity)
{
    return tableMessage (channel, MessageClass::kTableWrite, Command::kCustomPC, entries, out, capacity);
}

int buildFactoryResetMessage (uint8_t channel, uint8_t* out, int capacity)
{
    return frameOf (channel, MessageClass::kFactoryReset, Command::kNone, UnitPayloadWriter(), out, capacity);
}

int buildHwPresetPositionMessage (uint8_t channel, uint8_t* out, int capacity)
{
    return frameOf (channel, MessageClass::kGoToStoredPosition, Command::kNone, UnitPayloadWriter(), out, capacity);
}
} // namespace qm::device
