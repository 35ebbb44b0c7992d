#include "QMDevice.h"

#include <algorithm>

#include "QMDeviceSession.h"

namespace qm::device
{
QMDevice::QMDevice (UnitDelays delays) : delays (delays)
{
    firmwareChannel = acquireChannel();
    firmwareQueue = channels[std::size_t (firmwareChannel)];
}

QMDevice::~QMDevice()
{
    std::lock_guard<std::recursive_mutex> lock (channelLock);
    for (auto& slot : channels)
        slot.reset();
}

int QMDevice::acquireChannel()
{
    std::lock_guard<std::recursive_mutex> lock (channelLock);
    for (int step = 1; step <= kChannelCount; ++step)
    {
        const int channel = (channelCursor + step) % kChannelCount;
        auto& slot = channels[std::size_t (channel)];
        if (slot == nullptr)
        {
            slot = std::make_shared<QMQueue>();
            channelCursor = channel;
            return channel;
        }
    }
    return -1;
}

void QMDevice::releaseChannel (int channel)
{
    if (channel < 0 || channel >= kChannelCount)
        return;
    std::shared_ptr<QMQueue> released;
    {
        std::lock_guard<std::recursive_mutex> lock (channelLock);
        released = std::move (channels[std::size_t (channel)]);
    }
    // The queue (and any late reply in it) is freed here, outside the lock, unless a reader still holds it.
}

std::shared_ptr<QMQueue> QMDevice::queueOf (int channel) const
{
    std::lock_guard<std::recursive_mutex> lock (channelLock);
    return channels[std::size_t (channel)];
}

int QMDevice::receive (int channel, uint8_t* buffer, int capacity, int timeoutMs)
{
    if (channel < 0 || channel >= kChannelCount)
        return -1;
    const auto queue = queueOf (channel);
    if (queue == nullptr)
        return -1;
    return queue->pop (buffer, capacity, timeoutMs);
}

void QMDevice::handleIncomingSysEx (const uint8_t* bytes, int length)
{
    if (bytes == nullptr || length <= 0)
        return;

    for (const auto keyword : firmware::kReplyKeywords)
    {
        if (firmware::carriesKeyword (bytes, length, keyword))
        {
            firmwareQueue->push (bytes, length);
            return;
        }
    }

    RawCallbackSlot raw;
    UnitCallbackSlot unit;
    {
        std::lock_guard<std::recursive_mutex> lock (channelLock);
        raw = rawCallback;
        unit = unitCallback;
    }

    if (isValidSysExFrame (bytes, length))
    {
        const int channel = getFrameChannel (bytes, length);
        if (channel < kChannelCount)
        {
            if (const auto queue = queueOf (channel))
                queue->push (bytes, length);
            return;
        }
        if (unit.function != nullptr)
            unit.function (this, bytes, length, unit.user);
        return;
    }

    if (bytes[0] == kFrameStart && bytes[length - 1] != 0 && raw.function != nullptr)
        raw.function (bytes, length, raw.user);
    if (unit.function != nullptr)
        unit.function (this, bytes, length, unit.user);
}

void QMDevice::setSysExCallback (UnitMessageCallback callback, void* user)
{
    std::lock_guard<std::recursive_mutex> lock (channelLock);
    unitCallback = { callback, user };
}

void QMDevice::setRawSysExCallback (RawSysExCallback callback, void* user)
{
    std::lock_guard<std::recursive_mutex> lock (channelLock);
    rawCallback = { callback, user };
}

int QMDevice::firmwareExchange (int channel, std::string_view request, std::string_view replyKeyword,
                                std::array<uint8_t, kFirmwareReplyCapacity>& reply)
{
    std::array<uint8_t, kFirmwareReplyCapacity> message {};
    message[0] = kFrameStart;
    std::copy (request.begin(), request.end(), message.begin() + 1);
    message[1 + request.size()] = kFrameEnd;
    if (send (message.data(), int (request.size()) + 2) < 0)
        return -1;
    for (;;)
    {
        const int length = receive (channel, reply.data(), int (reply.size()), delays.firmwareReplyTimeoutMs);
        if (length < 0)
            return -1;
        if (firmware::carriesKeyword (reply.data(), length, replyKeyword))
            return length;
    }
}

bool QMDevice::getFirmwareStatus (int channel, uint8_t& status)
{
    std::array<uint8_t, kFirmwareReplyCapacity> reply;
    if (firmwareExchange (channel, firmware::kGetStatus, firmware::kRetStatus, reply) < 0)
        return false;
    status = reply[1 + firmware::kRetStatus.size()];
    return true;
}

bool QMDevice::getFirmwareInfo (int channel, FirmwareInfo& info)
{
    std::array<uint8_t, kFirmwareReplyCapacity> reply;
    const int length = firmwareExchange (channel, firmware::kGetInfo, firmware::kRetInfo, reply);
    if (length < 0)
        return false;
    // The packed record runs from after the keyword up to the first end byte.
    const int start = 1 + int (firmware::kRetInfo.size());
    int end = start;
    while (end < length && reply[std::size_t (end)] != kFrameEnd)
        ++end;
    std::array<uint8_t, kFirmwareReplyCapacity> unpacked;
    const int unpackedLength = decode7Bit (reply.data() + start, unpacked.data(), int (unpacked.size()), end - start);
    if (unpackedLength < FirmwareInfo::kSize)
        return false;
    std::copy (unpacked.begin(), unpacked.begin() + FirmwareInfo::kSize, info.bytes.begin());
    return true;
}

bool QMDevice::runSession (QMDeviceSession* session)
{
    return session != nullptr && session->run (this);
}
} // namespace qm::device
