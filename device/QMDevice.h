#pragma once

#include "FirmwareDialogue.h"
#include "QMQueue.h"
#include "SysExFrame.h"
#include "UnitDelays.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>

namespace qm::device
{
class QMDeviceSession;

/** A connected unit: 64 logical channels over one MIDI connection, each with the queue of the
    replies that name it, and the router that sorts what the unit sends.

    Channel 0 is taken at construction for the firmware dialogue; sessions take 1-63 in rotation,
    so that a late reply for a finished exchange finds its channel free and is dropped. Framed
    replies go to the queue of their channel; firmware replies to channel 0's; frames the unit
    sends on its own (channel 64 and up) and plain MIDI messages to the unit-message callback.

    Threads: the router runs on the MIDI input thread; sessions acquire, read and release channels
    from any thread at once. The channel lock guards the slots for a lookup or a change only: no
    wait and no push happens under it. A subclass supplies open, close and send. */
class QMDevice
{
public:
    using RawSysExCallback = void (*) (const uint8_t* bytes, int length, void* user);
    using UnitMessageCallback = void (*) (QMDevice* device, const uint8_t* bytes, int length, void* user);

    explicit QMDevice (UnitDelays delays = {});
    virtual ~QMDevice();
    QMDevice (const QMDevice&) = delete;
    QMDevice& operator= (const QMDevice&) = delete;

    /** The subclass's thread rules. */
    virtual bool open() = 0;
    virtual void close() = 0;
    /** Sends one whole MIDI message; the bytes sent, or -1. Any thread, several at once. */
    virtual int send (const uint8_t* bytes, int length) = 0;

    /** Any thread: the next free channel after the last one handed out, with an empty queue, or
        -1 when all 64 are busy. */
    int acquireChannel();
    /** Any thread: frees the channel; queued replies go with it. Numbers outside 0-63 are ignored. */
    void releaseChannel (int channel);
    /** Any thread. */
    int getFirmwareChannel() const { return firmwareChannel; }

    /** Any thread, one reader per channel: waits up to timeoutMs (0: without limit) for the next
        message of the channel and copies it whole into buffer. Its length; -1 on time-out, for a
        free channel or one outside 0-63, and for a message longer than capacity (dropped). */
    int receive (int channel, uint8_t* buffer, int capacity, int timeoutMs);

    /** MIDI input thread: routes one message received from the unit. */
    void handleIncomingSysEx (const uint8_t* bytes, int length);

    /** Any thread: the unit-message and raw SysEx callbacks (null removes one). They run on the
        MIDI input thread, outside every lock of the device. */
    void setSysExCallback (UnitMessageCallback callback, void* user);
    void setRawSysExCallback (RawSysExCallback callback, void* user);

    /** The session's thread: runs it on this device; false for an absent session. */
    bool runSession (QMDeviceSession* session);

    /** The caller's thread: the firmware dialogue's two reads over the given (firmware) channel.
        Each sends its request and waits for its reply, skipping messages of other keywords, each
        wait UnitDelays::firmwareReplyTimeoutMs. False when the send fails, nothing comes in time,
        or the reply is too long for a firmware buffer (or, for the record, too short). */
    bool getFirmwareStatus (int channel, uint8_t& status);
    bool getFirmwareInfo (int channel, FirmwareInfo& info);

    /** The waits of every exchange on this device. Set once, before the device is shared. */
    const UnitDelays& getDelays() const { return delays; }

private:
    std::shared_ptr<QMQueue> queueOf (int channel) const;
    /** Sends the keyword request and reads the reply carrying replyKeyword into reply; its length or -1. */
    int firmwareExchange (int channel, std::string_view request, std::string_view replyKeyword,
                          std::array<uint8_t, kFirmwareReplyCapacity>& reply);

    struct RawCallbackSlot
    {
        RawSysExCallback function = nullptr;
        void* user = nullptr;
    };
    struct UnitCallbackSlot
    {
        UnitMessageCallback function = nullptr;
        void* user = nullptr;
    };

    RawCallbackSlot rawCallback;
    UnitCallbackSlot unitCallback;
    std::array<std::shared_ptr<QMQueue>, kChannelCount> channels;
    mutable std::recursive_mutex channelLock;
    int channelCursor = kChannelCount - 1;
    int firmwareChannel = -1;
    std::shared_ptr<QMQueue> firmwareQueue;
    const UnitDelays delays;
};
} // namespace qm::device
