#include "UnitFirmwareUpdate.h"

#include "DeviceContext.h"
#include "FirmwareImage.h"
#include "FirmwareUpdateSession.h"
#include "QMUsbMidiW4.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace qm::device
{
namespace
{
    struct UpdateRun
    {
        QMUsbMidiW4& unit;
        const FirmwareProgress& progress;

        void waitForTheUnit() const
        {
            std::this_thread::sleep_for (std::chrono::milliseconds (unit.getDelays().firmwareReconnectWaitMs));
        }

        static bool reconnect (QMDevice*, FirmwareUpdateSession*, void* user)
        {
            auto& run = *static_cast<UpdateRun*> (user);
            run.waitForTheUnit(); // it restarts into its bootloader
            run.unit.close();
            return run.unit.open();
        }

        static void finished (QMDevice*, FirmwareUpdateSession*, void* user)
        {
            static_cast<UpdateRun*> (user)->waitForTheUnit(); // it restarts into the new firmware
        }

        static void blockWritten (QMDevice*, FirmwareUpdateSession*, int percent, void* user)
        {
            // 100 is kept for the end, once the unit is back.
            static_cast<UpdateRun*> (user)->progress (std::clamp (percent, 0, 99));
        }
    };
} // namespace

bool flashUnitFirmware (const std::shared_ptr<DeviceContext>& context, const std::vector<uint8_t>& image,
                        const FirmwareProgress& progress)
{
    const auto unit = context != nullptr ? context->getDevice() : nullptr;
    if (unit == nullptr || ! firmware::isImageFitToFlash (image.data(), int (image.size())))
    {
        progress (-1);
        return false;
    }

    DeviceEvents& events = *context->getEvents();
    events.setFirmwareUpdateRunning (true);
    context->setStatus (DeviceStatus::kIdle);

    UpdateRun run { *unit, progress };
    FirmwareUpdateSession session (image.data(), int (image.size()));
    session.setReconnectCallback (&UpdateRun::reconnect, &run);
    session.setFinishedCallback (&UpdateRun::finished, &run);
    session.setProgressCallback (&UpdateRun::blockWritten, &run);
    const bool written = session.run (unit.get());
    progress (written ? 100 : -1);

    unit->close();
    unit->open();
    events.setFirmwareUpdateRunning (false);
    return written;
}
} // namespace qm::device
