#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace qm::device
{
class DeviceContext;

/** The progress of a firmware update: 0-99 while blocks are written, then 100 once done, or -1
    once when it failed. */
using FirmwareProgress = std::function<void (int percent)>;

/** Writes a downloaded firmware image to the context's unit: the one entry point of the page's
    update command once the image is downloaded. An image that is not fit to flash (no whole record
    copy, or a copy whose image sum does not match) is refused before anything is sent: -1, and
    the context and flags stay as they were. Otherwise the firmware-update flag is set (muting the
    device events and the connection checks), the context goes to status 0, the update runs
    (waiting for the unit to come back in its bootloader, and after the last block, as long as the
    unit's delays say), the unit is reopened and the flag cleared. The context stays in status 0:
    the page syncs it again.

    The caller's thread, blocked for the whole update. True when the unit took the image. */
bool flashUnitFirmware (const std::shared_ptr<DeviceContext>& context, const std::vector<uint8_t>& image,
                        const FirmwareProgress& progress);
} // namespace qm::device
