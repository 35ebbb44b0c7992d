#pragma once

#include "SysExFrame.h"

#include <array>
#include <cstdint>

namespace qm::device
{
class QMDevice;

/** Why an exchange with the unit failed: the value a failed session leaves in its error code. */
namespace UnitError
{
    constexpr int kNone = 0;
    /** No reply in time, an empty one, or one too long for its buffer. */
    constexpr int kNoReply = 1;
    constexpr int kWrongClass = 2;
    constexpr int kWrongCommand = 3;
    constexpr int kWrongPresetPosition = 4;
    constexpr int kChunkOutOfOrder = 5;
    constexpr int kPresetSumMismatch = 6;
    constexpr int kWrongPayloadLength = 7;
    constexpr int kNoDevice = 8;
    constexpr int kPresetNotPackable = 9;
    /** No free channel, or no firmware channel. */
    constexpr int kNoChannel = 10;
    constexpr int kFirmwareStatusUnread = 11;
    constexpr int kFirmwareStatusUnset = 12;
    constexpr int kReconnectRefused = 13;
    constexpr int kFirmwareInfoUnread = 14;
    constexpr int kFlashWriteFailed = 16;
} // namespace UnitError

/** One exchange with the unit. Constructed with the request's arguments, run once on the thread
    that wants the answer (run blocks until the exchange ends, fails or times out), then read.
    Failures leave a false result and an error code; nothing throws, retries or logs. One object,
    one thread. */
class QMDeviceSession
{
public:
    virtual ~QMDeviceSession() = default;

    /** The calling thread: the whole exchange on the device; false with the error code set. */
    virtual bool run (QMDevice* device) = 0;

    int getErrorCode() const { return errorCode; }

protected:
    bool fail (int code)
    {
        errorCode = code;
        return false;
    }

    int errorCode = UnitError::kNone;
};

/** A received frame and its unpacked payload, in the protocol's fixed buffers. */
struct UnitReply
{
    std::array<uint8_t, kFrameCapacity> frame {};
    int frameLength = 0;
    std::array<uint8_t, kPayloadCapacity> payload {};
    int payloadLength = 0;

    uint8_t messageClass() const { return frame[4]; }
    uint8_t command() const { return frame[5]; }
};

/** An exchange on one channel of its own, taken for the run and released after it, so that
    sessions on several threads at once get only their own replies. A subclass writes perform
    with the request/reply patterns below. */
class QMChannelSession : public QMDeviceSession
{
public:
    /** Marks a session that waits as long as its device's delays say (UnitDelays::replyTimeoutMs). */
    static constexpr int kDeviceReplyTimeout = -1;

    /** The calling thread: no device is error 8, no free channel error 10, else perform. */
    bool run (QMDevice* device) override;

    /** Each wait of this session, in ms; replaces the device's default. */
    void setTimeout (int milliseconds) { timeoutMs = milliseconds; }
    int getTimeout() const { return timeoutMs; }

protected:
    /** The exchange itself, on an acquired channel. */
    virtual bool perform (QMDevice& device, int channel) = 0;

    /** Frames and sends one request on the channel. False when the payload does not fit a frame
        (nothing is sent); the result of the send itself is not examined. */
    bool sendRequest (QMDevice& device, int channel, uint8_t messageClass, uint8_t command,
                      const uint8_t* payload, int length);

    /** Waits for the channel's next message and unpacks it into reply. Error 1 when none comes in
        time, it is empty, or it or its payload is longer than its buffer; error 2 for another
        class; error 3 for another command, unless expectedCommand is kAnyCommand. */
    static constexpr int kAnyCommand = -1;
    bool awaitReply (QMDevice& device, int channel, uint8_t expectedClass, int expectedCommand, UnitReply& reply);

    /** The four patterns: a set acknowledged by class 4; a get answered by class 3 data (the
        payload is left in reply); a write without answer, true once sent; a request answered by a
        class alone, whatever its command. A request too long for one payload is not sent and
        ends as no reply (error 1). */
    bool setWithAck (QMDevice& device, int channel, uint8_t command, const uint8_t* payload, int length);
    bool getData (QMDevice& device, int channel, uint8_t command, const uint8_t* payload, int length, UnitReply& reply);
    bool fireAndForget (QMDevice& device, int channel, uint8_t command, const uint8_t* payload, int length);
    bool classOnlyAnswer (QMDevice& device, int channel, uint8_t requestClass, uint8_t answerClass);

private:
    int effectiveTimeout (const QMDevice& device) const;

    int timeoutMs = kDeviceReplyTimeout;
};
} // namespace qm::device
