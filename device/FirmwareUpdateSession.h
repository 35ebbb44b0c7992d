#pragma once

#include "FirmwareDialogue.h"
#include "QMDeviceSession.h"
#include "SysExFrame.h"

#include <array>
#include <cstdint>

namespace qm::device
{
class QMDevice;

/** Replaces the unit's firmware: switches it into its bootloader, writes the image block by block,
    each only after the unit confirmed the one before, and switches it back. The caller keeps the
    image and checks it first (firmware::isImageFitToFlash). Runs on the caller's thread, which
    it blocks for the whole write; the callbacks run there too. */
class FirmwareUpdateSession final : public QMDeviceSession
{
public:
    using ProgressCallback = void (*) (QMDevice* device, FirmwareUpdateSession* session, int percent, void* user);
    /** Called once the unit was asked into its bootloader: waits for it and reconnects; false aborts. */
    using ReconnectCallback = bool (*) (QMDevice* device, FirmwareUpdateSession* session, void* user);
    using FinishedCallback = void (*) (QMDevice* device, FirmwareUpdateSession* session, void* user);

    /** Any thread: a session for the image; the bytes must outlive the run. */
    FirmwareUpdateSession (const uint8_t* image, int size);

    /** Before the run: the callbacks (null removes one). */
    void setProgressCallback (ProgressCallback function, void* user);
    void setReconnectCallback (ReconnectCallback function, void* user);
    void setFinishedCallback (FinishedCallback function, void* user);

    /** The session's thread: sends "SetFwStatus" with the status; false when the send fails. */
    bool setFirmwareStatus (QMDevice* device, uint8_t status);
    /** The session's thread: writes every block over the channel, reporting progress after each;
        false on the first send, confirmation or refusal that fails. */
    bool writeFlash (QMDevice* device, int channel, const uint8_t* bytes, int length);

    /** The session's thread: the whole update; false with the error code of the failed step. */
    bool run (QMDevice* device) override;

private:
    /** Waits for "RetWriteFlash", skipping other keywords; true when it says written. */
    bool awaitBlockWritten (QMDevice* device, int channel);

    std::array<uint8_t, kFirmwareReplyCapacity> sendBuffer {};
    std::array<uint8_t, kFirmwareReplyCapacity> receiveBuffer {};
    ProgressCallback progress = nullptr;
    void* progressUser = nullptr;
    const uint8_t* image = nullptr;
    int imageSize = 0;
    ReconnectCallback reconnect = nullptr;
    void* reconnectUser = nullptr;
    FinishedCallback finished = nullptr;
    void* finishedUser = nullptr;
};
} // namespace qm::device
