#pragma once

#include "FirmwareDialogue.h"
#include "QMDeviceSession.h"

#include <cstdint>

namespace qm::device
{
/** A read over the firmware channel: no device is error 8, no firmware channel error 10; a read
    that fails leaves no error code. One object, one thread; run blocks for up to one firmware
    reply time-out per awaited reply. */
class FirmwareReadSession : public QMDeviceSession
{
protected:
    /** The device's firmware channel, or -1 with the error set. */
    int firmwareChannelOf (QMDevice* device);
};

/** Asks the unit whether it runs its application (1) or waits in its bootloader (0). */
class DownloadFirmwareStatusSession final : public FirmwareReadSession
{
public:
    bool run (QMDevice* device) override;
    /** After a successful run. */
    uint8_t getStatus() const { return status; }

private:
    uint8_t status = 0;
};

/** Reads the unit's firmware record. */
class DownloadFirmwareVersionSession final : public FirmwareReadSession
{
public:
    bool run (QMDevice* device) override;
    /** After a successful run. */
    const FirmwareInfo& getFirmwareInfo() const { return info; }

private:
    FirmwareInfo info;
};
} // namespace qm::device
