#pragma once

namespace qm::device
{
/** Every time-out and pause of the unit protocol in one place, in milliseconds. A device carries
    one set (QMDevice::getDelays); tests hand a device shortened values so that a time-out costs
    tens of milliseconds instead of seconds. A plain value, copied whole. */
struct UnitDelays
{
    /** A channel exchange's wait for each reply, unless the session sets its own. */
    int replyTimeoutMs = 3000;
    /** Exchanges the unit takes long over: the factory reset and the Bluetooth name write. */
    int longReplyTimeoutMs = 10000;
    /** The level meter read of the page, which must not hold the page up. */
    int realtimeInfoTimeoutMs = 300;
    /** Each wait for a firmware-dialogue reply. */
    int firmwareReplyTimeoutMs = 3000;
    /** How long discovery listens for the id reply of one output port. */
    int discoveryQueryWindowMs = 1000;
    /** The settling time after a USB arrival or removal before ports are scanned. */
    int connectSettleMs = 2400;
    /** The wait for the unit to come back in update mode during a firmware update. */
    int firmwareReconnectWaitMs = 5000;
    /** Pauses before each preset chunk: restoring a backup, and saving or sending one preset. */
    int restoreChunkPauseMs = 100;
    int saveChunkPauseMs = 50;
};
} // namespace qm::device
