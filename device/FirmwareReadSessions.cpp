#include "FirmwareReadSessions.h"

#include "QMDevice.h"

namespace qm::device
{
int FirmwareReadSession::firmwareChannelOf (QMDevice* device)
{
    if (device == nullptr)
        return fail (UnitError::kNoDevice), -1;
    const int channel = device->getFirmwareChannel();
    if (channel < 0)
        fail (UnitError::kNoChannel);
    return channel;
}

bool DownloadFirmwareStatusSession::run (QMDevice* device)
{
    const int channel = firmwareChannelOf (device);
    return channel >= 0 && device->getFirmwareStatus (channel, status);
}

bool DownloadFirmwareVersionSession::run (QMDevice* device)
{
    const int channel = firmwareChannelOf (device);
    return channel >= 0 && device->getFirmwareInfo (channel, info);
}
} // namespace qm::device
