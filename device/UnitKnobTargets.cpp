#include "UnitKnobTargets.h"

#include "PresetNameTables.h"
#include "SysExFrame.h"
#include "UnitCommands.h"
#include "UnitControlCodes.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace qm::device
{
namespace
{
    constexpr const char* kTonestack = "zunt.tonestack";
    /** The power amps whose switch reads off where the others read on. */
    constexpr int kInvertedSwitchCodes[] = { 9, 10 };
    /** A notification carries at most this much payload worth reading. */
    constexpr int kNotificationPayloadBytes = 20;

    int codeOf (const std::string& typeId) { return blockCodeByTypeId (typeId).value_or (-1); }

    /** The first preamp or power amp and the index its table gives for its code. */
    std::optional<UnitKnobTarget> ampTarget (const std::string& typeId, int32_t controlCode,
                                             bool (*lookup) (int, int, int&))
    {
        if (typeId.empty())
            return std::nullopt;
        UnitKnobTarget target { typeId, -1, true };
        lookup (controlCode, codeOf (typeId), target.parameterIndex);
        if (target.parameterIndex < 0)
            return std::nullopt;
        return target;
    }
} // namespace

std::optional<UnitKnobTarget> findKnobTarget (int32_t controlCode, const UnitAmpView& amp,
                                              const std::vector<CustomSwitchKnobEntry>& switchKnob)
{
    if (hasKnobParamMap (controlCode))
        return ampTarget (amp.firstPreampTypeId(), controlCode, &lookupKnobParam);
    if (hasKnobParamMap2 (controlCode))
        return ampTarget (amp.firstPowerAmpTypeId(), controlCode, &lookupKnobParam2);
    if (hasKnobValueMap (controlCode))
    {
        if (! amp.hasBlock (kTonestack))
            return std::nullopt;
        const int tonestackType = int (std::lround (amp.blockParameter (kTonestack, 0) * 1000.0f));
        UnitKnobTarget target { kTonestack, -1, true };
        lookupKnobValue (controlCode, tonestackType, target.parameterIndex);
        if (target.parameterIndex < 0)
            return std::nullopt;
        return target;
    }
    if (controlCode == kAssignableKnobCode && ! switchKnob.empty())
    {
        const auto& entry = switchKnob.front();
        const auto typeId = blockTypeIdByCode (entry.dspBlockCode);
        if (! typeId.has_value() || entry.dspParamIndex < 0)
            return std::nullopt;
        return UnitKnobTarget { *typeId, entry.dspParamIndex, amp.hasBlock (*typeId) };
    }
    return std::nullopt;
}

float shapeKnobValue (const std::string& blockTypeId, int parameterIndex, float value)
{
    if (blockTypeId == "zunt.glassypreamp" && parameterIndex == 5)
        return value < 0.125f ? 1.0f : 0.0f;
    if ((blockTypeId == "zunt.crunchpreamp" && parameterIndex == 7) || (blockTypeId == "zunt.metalpreamp" && parameterIndex == 5))
        return value < 0.375f ? 0.0f : value < 0.625f ? 0.5f : 1.0f;
    return value;
}

float snapToDetent (float value, const std::vector<float>& stops)
{
    const int n = int (stops.size());
    if (n == 0)
        return value;
    if (n == 1)
        return stops.front();
    const float step = 1.0f / float (n - 1);
    int k = int (value / step);
    if (value - float (k) * step > float (k + 1) * step - value)
        ++k;
    k = std::max (0, std::min (k, n - 1));
    return stops[std::size_t (k)];
}

std::optional<UnitNotification> readUnitNotification (const uint8_t* frame, int length)
{
    if (! isValidSysExFrame (frame, length) || getFrameClass (frame, length) != MessageClass::kNotification)
        return std::nullopt;
    uint8_t payload[kPayloadCapacity];
    const int payloadLength = getFramePayload (frame, length, payload, kPayloadCapacity);
    if (payloadLength < 5)
        return std::nullopt;
    RecordReader reader (payload, std::size_t (std::min (payloadLength, kNotificationPayloadBytes)));
    UnitNotification notification;
    notification.kind = int32_t (reader.u32());
    notification.value = reader.u8();
    return notification;
}

std::optional<UnitSwitchTarget> findSwitchTarget (const UnitNotification& notification, const UnitAmpView& amp)
{
    std::string typeId;
    if (notification.kind == kPreampSwitchKind)
        typeId = amp.firstPreampTypeId();
    else if (notification.kind == kPowerAmpSwitchKind)
        typeId = amp.firstPowerAmpTypeId();
    if (typeId.empty())
        return std::nullopt;
    const int code = codeOf (typeId);
    const int index = lookupDeviceParam (code, notification.kind);
    if (index < 0)
        return std::nullopt;
    int value = notification.value;
    if (notification.kind == kPowerAmpSwitchKind
        && std::find (std::begin (kInvertedSwitchCodes), std::end (kInvertedSwitchCodes), code) != std::end (kInvertedSwitchCodes))
        value ^= 1;
    return UnitSwitchTarget { typeId, index, float (value) };
}
} // namespace qm::device
