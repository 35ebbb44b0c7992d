#include "QMDeviceSession.h"

#include "QMDevice.h"
#include "UnitCommands.h"

namespace qm::device
{
bool QMChannelSession::run (QMDevice* device)
{
    if (device == nullptr)
        return fail (UnitError::kNoDevice);
    const int channel = device->acquireChannel();
    if (channel < 0)
        return fail (UnitError::kNoChannel);
    const bool result = perform (*device, channel);
    device->releaseChannel (channel);
    return result;
}

int QMChannelSession::effectiveTimeout (const QMDevice& device) const
{
    return timeoutMs == kDeviceReplyTimeout ? device.getDelays().replyTimeoutMs : timeoutMs;
}

bool QMChannelSession::sendRequest (QMDevice& device, int channel, uint8_t messageClass, uint8_t command,
                                    const uint8_t* payload, int length)
{
    if (length > kPayloadCapacity)
        return false;
    std::array<uint8_t, kFrameCapacity> frame;
    const int frameLength = buildSysExFrame (uint8_t (channel), messageClass, command, payload, length, frame.data(),
                                             int (frame.size()));
    if (frameLength == 0)
        return false;
    device.send (frame.data(), frameLength);
    return true;
}

bool QMChannelSession::awaitReply (QMDevice& device, int channel, uint8_t expectedClass, int expectedCommand,
                                   UnitReply& reply)
{
    reply.frameLength = device.receive (channel, reply.frame.data(), int (reply.frame.size()), effectiveTimeout (device));
    if (reply.frameLength <= 0)
        return fail (UnitError::kNoReply);
    // Only valid frames reach a channel's queue, so the header is there.
    reply.payload.fill (0);
    reply.payloadLength = getFramePayload (reply.frame.data(), reply.frameLength, reply.payload.data(),
                                           int (reply.payload.size()));
    if (reply.payloadLength < 0)
        return fail (UnitError::kNoReply);
    if (reply.messageClass() != expectedClass)
        return fail (UnitError::kWrongClass);
    if (expectedCommand != kAnyCommand && reply.command() != expectedCommand)
        return fail (UnitError::kWrongCommand);
    return true;
}

bool QMChannelSession::setWithAck (QMDevice& device, int channel, uint8_t command, const uint8_t* payload, int length)
{
    UnitReply reply;
    if (! sendRequest (device, channel, MessageClass::kSet, command, payload, length))
        return fail (UnitError::kNoReply);
    return awaitReply (device, channel, MessageClass::kAck, command, reply);
}

bool QMChannelSession::getData (QMDevice& device, int channel, uint8_t command, const uint8_t* payload, int length,
                                UnitReply& reply)
{
    if (! sendRequest (device, channel, MessageClass::kGet, command, payload, length))
        return fail (UnitError::kNoReply);
    return awaitReply (device, channel, MessageClass::kData, command, reply);
}

bool QMChannelSession::fireAndForget (QMDevice& device, int channel, uint8_t command, const uint8_t* payload,
                                      int length)
{
    sendRequest (device, channel, MessageClass::kSet, command, payload, length);
    return true;
}

bool QMChannelSession::classOnlyAnswer (QMDevice& device, int channel, uint8_t requestClass, uint8_t answerClass)
{
    UnitReply reply;
    sendRequest (device, channel, requestClass, Command::kNone, nullptr, 0);
    return awaitReply (device, channel, answerClass, kAnyCommand, reply);
}
} // namespace qm::device
