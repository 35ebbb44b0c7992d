// The device's 64 channels and the router that sorts what the unit sends: channel rotation and
// exhaustion, where each kind of message ends up, and the reads that refuse a message too long
// for the reader's buffer.

#include "FirmwareDialogue.h"
#include "QMDevice.h"
#include "QMQueue.h"
#include "SysExFrame.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace qm::device;
using Bytes = std::vector<uint8_t>;

namespace
{
/** A device whose transport goes nowhere: these tests feed the router by hand. */
class UnwiredDevice final : public QMDevice
{
public:
    bool open() override { return true; }
    void close() override {}
    int send (const uint8_t*, int length) override { return length; }
};

Bytes frameOn (int channel, uint8_t messageClass = 3, uint8_t command = 17, const Bytes& payload = { 0x41, 0x00 })
{
    Bytes out (kFrameCapacity * 2);
    out.resize (std::size_t (buildSysExFrame (uint8_t (channel), messageClass, command, payload.data(),
                                              int (payload.size()), out.data(), int (out.size()))));
    return out;
}

Bytes keywordMessage (const std::string& keyword, int extraBytes)
{
    Bytes out;
    out.push_back (0xF0);
    for (const char c : keyword)
        out.push_back (uint8_t (c));
    for (int i = 0; i < extraBytes; ++i)
        out.push_back (uint8_t (i + 1));
    return out;
}

/** What reached the callbacks. */
struct CallbackLog
{
    std::vector<Bytes> unitMessages;
    std::vector<Bytes> rawMessages;

    static void onUnitMessage (QMDevice*, const uint8_t* bytes, int length, void* user)
    {
        static_cast<CallbackLog*> (user)->unitMessages.emplace_back (bytes, bytes + length);
    }
    static void onRaw (const uint8_t* bytes, int length, void* user)
    {
        static_cast<CallbackLog*> (user)->rawMessages.emplace_back (bytes, bytes + length);
    }
};

Bytes receiveNow (QMDevice& device, int channel, int capacity = kFrameCapacity)
{
    Bytes buffer (static_cast<std::size_t> (capacity));
    const int length = device.receive (channel, buffer.data(), capacity, 1);
    if (length < 0)
        return {};
    buffer.resize (std::size_t (length));
    return buffer;
}
} // namespace

TEST (UnitChannels, HandsOutChannelsInRotationAndTakesBackReleasedOnes)
{
    UnwiredDevice device;
    EXPECT_EQ (device.getFirmwareChannel(), 0);
    std::vector<int> first;
    for (int i = 0; i < 63; ++i)
        first.push_back (device.acquireChannel());
    for (int i = 0; i < 63; ++i)
        ASSERT_EQ (first[std::size_t (i)], i + 1);

    EXPECT_EQ (device.acquireChannel(), -1) << "channels 1-63 busy and 0 the firmware channel";
    EXPECT_EQ (device.acquireChannel(), -1) << "a refusal does not move the rotation";
    device.releaseChannel (17);
    EXPECT_EQ (device.acquireChannel(), 17);

    for (int channel = 1; channel < 64; ++channel)
        device.releaseChannel (channel);
    device.releaseChannel (-1);
    device.releaseChannel (64);
    EXPECT_EQ (device.acquireChannel(), 18) << "rotation goes on after the last one handed out";
    device.releaseChannel (18);
    for (int channel = 19; channel < 64; ++channel)
        ASSERT_EQ (device.acquireChannel(), channel);
    EXPECT_EQ (device.acquireChannel(), 1) << "after 63 the rotation skips the firmware channel";
    EXPECT_EQ (device.receive (0, Bytes (8).data(), 8, 1), -1) << "the firmware channel stays acquired and idle";
}

TEST (UnitChannels, RoutesEachKindOfMessage)
{
    // Where a message goes: the queue of a channel (-1: none), the unit-message callback, the raw one.
    struct Case
    {
        const char* label;
        Bytes message;
        int queueChannel;
        bool toUnitCallback;
        bool toRawCallback;
    };
    const Case cases[] = {
        { "a frame for an acquired channel", frameOn (5), 5, false, false },
        { "a frame for a free channel is dropped", frameOn (6), -1, false, false },
        { "a frame on the firmware channel", frameOn (0), 0, false, false },
        { "a frame the unit sends on its own (channel 64)", frameOn (64, 18, 0), -1, true, false },
        { "a frame on channel 127", frameOn (127, 18, 0), -1, true, false },
        { "a control change", { 0xB0, 0x07, 0x64 }, -1, true, false },
        { "a program change", { 0xC0, 0x05 }, -1, true, false },
        { "F0 and the status keyword alone is no firmware reply", keywordMessage ("RetFwStatus", 0), -1, true, true },
        { "the status keyword with one byte more is one", keywordMessage ("RetFwStatus", 1), 0, false, false },
        { "the info keyword", keywordMessage ("RetFwInfo", 97), 0, false, false },
        { "the block-write keyword", keywordMessage ("RetWriteFlash", 6), 0, false, false },
        { "a keyword the device does not wait for", keywordMessage ("GetFwStatus", 2), -1, true, true },
        { "SysEx ending in 0 skips the raw callback", { 0xF0, 0x10, 0x00 }, -1, true, false },
        { "a frame with a broken checksum", [] { auto f = frameOn (5); f[3] ^= 1; return f; }(), -1, true, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        UnwiredDevice device;
        for (int i = 0; i < 5; ++i)
            device.acquireChannel(); // channels 1-5
        CallbackLog log;
        device.setSysExCallback (&CallbackLog::onUnitMessage, &log);
        device.setRawSysExCallback (&CallbackLog::onRaw, &log);

        device.handleIncomingSysEx (c.message.data(), int (c.message.size()));

        for (int channel = 0; channel <= 5; ++channel)
            EXPECT_EQ (receiveNow (device, channel), channel == c.queueChannel ? c.message : Bytes {}) << channel;
        EXPECT_EQ (log.unitMessages, c.toUnitCallback ? std::vector<Bytes> { c.message } : std::vector<Bytes> {});
        EXPECT_EQ (log.rawMessages, c.toRawCallback ? std::vector<Bytes> { c.message } : std::vector<Bytes> {});
    }
}

TEST (UnitChannels, AFrameForAChannelReachesItOnlyWhileItIsAcquired)
{
    UnwiredDevice device;
    const Bytes reply = frameOn (5);
    device.handleIncomingSysEx (reply.data(), int (reply.size()));
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ (device.acquireChannel(), i + 1);
    EXPECT_TRUE (receiveNow (device, 5).empty()) << "the frame before the channel was taken is gone";
    device.handleIncomingSysEx (reply.data(), int (reply.size()));
    EXPECT_EQ (receiveNow (device, 5), reply);

    device.handleIncomingSysEx (reply.data(), int (reply.size()));
    device.releaseChannel (5);
    Bytes buffer (kFrameCapacity);
    EXPECT_EQ (device.receive (5, buffer.data(), kFrameCapacity, 1), -1) << "a free channel";
    device.handleIncomingSysEx (reply.data(), int (reply.size()));
    for (int channel = 6; channel < 64; ++channel)
        ASSERT_EQ (device.acquireChannel(), channel);
    ASSERT_EQ (device.acquireChannel(), 5);
    EXPECT_TRUE (receiveNow (device, 5).empty()) << "neither the reply queued before the release nor the one sent while free";
}

TEST (UnitChannels, RefusesAMessageTooLongForTheReadersBuffer)
{
    // A frame and a firmware reply one byte longer than the buffers the exchanges read into:
    // refused whole, nothing written, and the next message is read as usual.
    constexpr uint8_t kUntouched = 0x5A;
    UnwiredDevice device;
    const int channel = device.acquireChannel();
    Bytes tooLong = frameOn (channel, 3, 1, Bytes (std::size_t (kPayloadCapacity + 128), 0x11));
    while (int (tooLong.size()) <= kFrameCapacity)
        tooLong = frameOn (channel, 3, 1, Bytes (tooLong.size(), 0x11));
    const Bytes fits = frameOn (channel);

    struct Case
    {
        const char* label;
        int channel;
        Bytes longMessage;
        int capacity;
    };
    const Case cases[] = {
        { "a frame longer than a frame buffer", channel, tooLong, kFrameCapacity },
        { "a firmware reply longer than its buffer", 0, keywordMessage ("RetFwInfo", kFirmwareReplyCapacity), kFirmwareReplyCapacity },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        ASSERT_GT (int (c.longMessage.size()), c.capacity);
        const Bytes next = c.channel == 0 ? keywordMessage ("RetFwStatus", 2) : fits;
        device.handleIncomingSysEx (c.longMessage.data(), int (c.longMessage.size()));
        device.handleIncomingSysEx (next.data(), int (next.size()));

        Bytes buffer (std::size_t (c.capacity) + 64, kUntouched);
        EXPECT_EQ (device.receive (c.channel, buffer.data(), c.capacity, 1), -1);
        EXPECT_EQ (std::count (buffer.begin(), buffer.end(), kUntouched), long (buffer.size())) << "nothing written";
        EXPECT_EQ (receiveNow (device, c.channel, c.capacity), next);
    }
}

TEST (UnitQueue, KeepsOrderAndEmptyMessages)
{
    QMQueue queue;
    EXPECT_TRUE (queue.isEmpty());
    const Bytes a { 1, 2, 3 }, b { 9 };
    queue.push (a.data(), int (a.size()));
    queue.push (nullptr, 0);
    queue.push (b.data(), int (b.size()));
    EXPECT_FALSE (queue.isEmpty());
    EXPECT_EQ (queue.pop (nullptr, 16, 1), 0) << "no buffer: nothing taken";

    Bytes buffer (16, 0xEE);
    ASSERT_EQ (queue.pop (buffer.data(), 16, 1), 3);
    EXPECT_EQ (Bytes (buffer.begin(), buffer.begin() + 3), a);
    EXPECT_EQ (queue.pop (buffer.data(), 16, 1), 0) << "the empty message";
    EXPECT_EQ (queue.pop (buffer.data(), 16, 1), 1);
    EXPECT_EQ (buffer[0], 9);
    EXPECT_EQ (queue.pop (buffer.data(), 16, 1), QMQueue::kNoMessage);

    queue.push (a.data(), 3);
    queue.clear();
    EXPECT_TRUE (queue.isEmpty());
}

TEST (UnitQueueThreads, TimeOutZeroWaitsUntilAMessageArrives)
{
    UnwiredDevice device;
    const int channel = device.acquireChannel();
    const Bytes reply = frameOn (channel);
    std::thread unit ([&] {
        std::this_thread::sleep_for (std::chrono::milliseconds (50));
        device.handleIncomingSysEx (reply.data(), int (reply.size()));
    });
    Bytes buffer (kFrameCapacity);
    const int length = device.receive (channel, buffer.data(), kFrameCapacity, 0);
    unit.join();
    ASSERT_EQ (length, int (reply.size()));
    EXPECT_EQ (Bytes (buffer.begin(), buffer.begin() + length), reply);
}

TEST (UnitChannels, AnIdleChannelTimesOutAfterThreeSeconds)
{
    // The one wait of the suite at its real length: the reply time-out the unit is given.
    UnwiredDevice device;
    const int channel = device.acquireChannel();
    ASSERT_EQ (device.getDelays().replyTimeoutMs, 3000);
    Bytes buffer (kFrameCapacity);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ (device.receive (channel, buffer.data(), kFrameCapacity, device.getDelays().replyTimeoutMs), -1);
    EXPECT_GE (std::chrono::steady_clock::now() - start, std::chrono::milliseconds (3000));
}
