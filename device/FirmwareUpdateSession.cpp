#include "FirmwareUpdateSession.h"

#include "FirmwareImage.h"
#include "QMDevice.h"

#include <algorithm>

namespace qm::device
{
FirmwareUpdateSession::FirmwareUpdateSession (const uint8_t* bytes, int size)
    : image (bytes), imageSize (std::max (0, size))
{
}

void FirmwareUpdateSession::setProgressCallback (ProgressCallback function, void* user)
{
    progress = function;
    progressUser = user;
}

void FirmwareUpdateSession::setReconnectCallback (ReconnectCallback function, void* user)
{
    reconnect = function;
    reconnectUser = user;
}

void FirmwareUpdateSession::setFinishedCallback (FinishedCallback function, void* user)
{
    finished = function;
    finishedUser = user;
}

bool FirmwareUpdateSession::setFirmwareStatus (QMDevice* device, uint8_t status)
{
    int at = 0;
    sendBuffer[size_t (at++)] = kFrameStart;
    for (const char c : firmware::kSetStatus)
        sendBuffer[size_t (at++)] = uint8_t (c);
    sendBuffer[size_t (at++)] = status;
    sendBuffer[size_t (at++)] = kFrameEnd;
    return device->send (sendBuffer.data(), at) >= 0;
}

bool FirmwareUpdateSession::awaitBlockWritten (QMDevice* device, int channel)
{
    for (;;)
    {
        const int length = device->receive (channel, receiveBuffer.data(), int (receiveBuffer.size()),
                                            device->getDelays().firmwareReplyTimeoutMs);
        if (length < 0)
            return false;
        if (firmware::carriesKeyword (receiveBuffer.data(), length, firmware::kRetWriteFlash))
            return length > firmware::kWriteResultOffset && receiveBuffer[size_t (firmware::kWriteResultOffset)] == 1;
    }
}

bool FirmwareUpdateSession::writeFlash (QMDevice* device, int channel, const uint8_t* bytes, int length)
{
    for (int offset = 0; offset < length;)
    {
        const int taken = firmware::buildWriteFlash (sendBuffer.data(), int (sendBuffer.size()), bytes, length, offset);
        if (taken < 0 || device->send (sendBuffer.data(), firmware::kWriteFlashLength) < 0)
            return false;
        if (! awaitBlockWritten (device, channel))
            return false;
        offset += taken;
        const int percent = int (std::min<int64_t> (100, int64_t (offset) * 100 / length));
        if (progress != nullptr)
            progress (device, this, percent, progressUser);
    }
    return true;
}

bool FirmwareUpdateSession::run (QMDevice* device)
{
    if (device == nullptr)
        return fail (UnitError::kNoDevice);
    const int channel = device->getFirmwareChannel();
    if (channel < 0)
        return fail (UnitError::kNoChannel);

    uint8_t status = 0;
    if (! device->getFirmwareStatus (channel, status))
        return fail (UnitError::kFirmwareStatusUnread);
    // A unit already in its bootloader (an earlier update that failed) skips the switch.
    if (status == firmware::kStatusApplication)
    {
        if (! setFirmwareStatus (device, firmware::kStatusBootloader))
            return fail (UnitError::kFirmwareStatusUnset);
        if (reconnect != nullptr && ! reconnect (device, this, reconnectUser))
            return fail (UnitError::kReconnectRefused);
    }

    FirmwareInfo info;
    if (! device->getFirmwareInfo (channel, info))
        return fail (UnitError::kFirmwareInfoUnread);
    if (! writeFlash (device, channel, image, imageSize))
        return fail (UnitError::kFlashWriteFailed);
    if (! setFirmwareStatus (device, firmware::kStatusApplication))
        return fail (UnitError::kFirmwareStatusUnset);
    if (finished != nullptr)
        finished (device, this, finishedUser);
    return true;
}
} // namespace qm::device
