#include "UnitSettingSessions.h"

#include <algorithm>
#include <cstring>

namespace qm::device
{
int writeToggleTable (const std::vector<ToggleEntry>& entries, uint8_t* out, int capacity)
{
    return writeEntryTable (entries, out, capacity);
}

namespace exchange
{
    void UploadDspParameter::writeRequest (const Arguments& arguments, UnitPayloadWriter& payload)
    {
        const auto& [blockCode, parameterIndex, value] = arguments;
        payload.u32 (uint32_t (blockCode));
        payload.u32 (uint32_t (parameterIndex));
        payload.f32 (value);
    }

    void GetDspParameter::writeRequest (const Arguments& arguments, UnitPayloadWriter& payload)
    {
        const auto& [blockCode, parameterIndex] = arguments;
        payload.u32 (uint32_t (blockCode));
        payload.u32 (uint32_t (parameterIndex));
    }

    int GetDspParameter::readReply (const UnitReply& reply, Result& result)
    {
        result = readFixedFields (reply.payload).f32();
        return UnitError::kNone;
    }

    void UploadDspSingleBlockOnOff::writeRequest (const Arguments& arguments, UnitPayloadWriter& payload)
    {
        const auto& [blockCode, on] = arguments;
        payload.u32 (uint32_t (blockCode));
        payload.u8 (on);
    }

    int GetRealtimeInfo::readReply (const UnitReply& reply, Result& result)
    {
        RecordReader in = readFixedFields (reply.payload);
        result.inputLevel = in.f32();
        result.outputLevel = in.f32();
        result.transformerNeedle = in.f32();
        return UnitError::kNone;
    }

    void UploadExchange::writeRequest (const Arguments& arguments, UnitPayloadWriter& payload)
    {
        const auto& [oldBlockCode, newBlockCode] = arguments;
        payload.u32 (uint32_t (oldBlockCode));
        payload.u32 (uint32_t (newBlockCode));
    }

    int GetCurrentPresetSlot::readReply (const UnitReply& reply, Result& result)
    {
        if (reply.payloadLength < 2)
            return UnitError::kWrongPayloadLength;
        result.type = reply.payload[0];
        result.model = reply.payload[1];
        return UnitError::kNone;
    }

    int GetDeviceName::readReply (const UnitReply& reply, Result& result)
    {
        const auto* text = reinterpret_cast<const char*> (reply.payload.data());
        const int carried = std::min (reply.payloadLength, kDeviceNameMaxBytes);
        result.assign (text, strnlen (text, std::size_t (std::max (carried, 0))));
        return UnitError::kNone;
    }

    void SetDeviceName::writeRequest (const Arguments& arguments, UnitPayloadWriter& payload)
    {
        const std::string& name = std::get<0> (arguments);
        payload.bytesFrom (name.data(), name.size());
        payload.u8 (0);
    }

    void UploadBleSsid::writeRequest (const Arguments& arguments, UnitPayloadWriter& payload)
    {
        const std::string& ssid = std::get<0> (arguments);
        payload.u32 (uint32_t (ssid.size()));
        payload.bytesFrom (ssid.data(), ssid.size());
    }

    int DownloadSerialNumber::readReply (const UnitReply& reply, Result& result)
    {
        RecordReader in = readCarriedBytes (reply.payload, reply.payloadLength);
        const uint32_t length = in.u32();
        if (! in.ok() || length > in.remaining())
            return UnitError::kWrongPayloadLength;
        result.assign (reinterpret_cast<const char*> (reply.payload.data() + in.tell()), length);
        return UnitError::kNone;
    }

    void UploadOutputLevel::writeRequest (const Arguments& arguments, UnitPayloadWriter& payload)
    {
        payload.u8 (uint8_t (std::get<0> (arguments)));
    }
} // namespace exchange

int32_t findCustomCC (const std::vector<CustomCCEntry>& table, uint8_t kind, uint8_t controlNumber)
{
    for (const auto& entry : table)
        if (entry.kind == kind && entry.controlNumber == controlNumber)
            return entry.knob;
    return 0;
}

bool findCustomPC (const std::vector<CustomPCEntry>& table, uint8_t kind, uint8_t presetNumber, int32_t& type,
                   int32_t& model)
{
    for (const auto& entry : table)
        if (entry.kind == kind && entry.presetNumber == presetNumber)
        {
            type = entry.type;
            model = entry.model;
            return true;
        }
    return false;
}
} // namespace qm::device
