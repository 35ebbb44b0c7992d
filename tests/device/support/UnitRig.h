#pragma once

// A fake unit plugged into a fake port list and a port-pair device opened on it, and small
// sessions that drive the exchange patterns of the session base.

#include "FakeUnit.h"
#include "MidiPortPairDevice.h"
#include "QMDeviceSession.h"
#include "UnitCommands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qm::device::testing
{
using Bytes = std::vector<uint8_t>;

/** Waits short enough that an awaited time-out costs half a second, long enough for a round trip
    through the fake unit on a machine loaded by sanitizers and parallel tests. */
inline UnitDelays shortDelays()
{
    UnitDelays delays;
    delays.replyTimeoutMs = 500;
    delays.longReplyTimeoutMs = 500;
    delays.realtimeInfoTimeoutMs = 500;
    delays.firmwareReplyTimeoutMs = 500;
    return delays;
}

struct UnitRig
{
    explicit UnitRig (UnitDelays delays = shortDelays())
    {
        ports.plugIn (unit);
        device = std::make_unique<MidiPortPairDevice> (ports, unit.hostInputPort().identifier,
                                                       unit.hostOutputPort().identifier, delays);
        EXPECT_TRUE (device->open());
    }

    FakeUnit unit;
    FakeMidiPortProvider ports;
    std::unique_ptr<MidiPortPairDevice> device;
};

/** A firmware-dialogue message: F0, the keyword's letters, the body, F7. */
inline Bytes firmwareMessage (std::string_view keyword, const Bytes& body = {})
{
    Bytes out;
    out.push_back (0xF0);
    for (const char c : keyword)
        out.push_back (uint8_t (c));
    out.insert (out.end(), body.begin(), body.end());
    out.push_back (0xF7);
    return out;
}

class PayloadBuilder
{
public:
    PayloadBuilder& u8 (uint8_t v)
    {
        bytes.push_back (v);
        return *this;
    }
    PayloadBuilder& i32 (int32_t v)
    {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back (uint8_t (uint32_t (v) >> shift));
        return *this;
    }
    PayloadBuilder& f32 (float v)
    {
        int32_t raw;
        std::memcpy (&raw, &v, 4);
        return i32 (raw);
    }
    PayloadBuilder& text (const std::string& s)
    {
        bytes.insert (bytes.end(), s.begin(), s.end());
        return *this;
    }
    Bytes bytes;
};

/** One request of any class and command, awaiting the reply the command table gives it. For a
    request the unit does not answer, a unit-id query follows on the same channel and must be the
    first thing answered there. */
class RequestSession final : public QMChannelSession
{
public:
    RequestSession (const CommandRow& row, Bytes payload) : row (row), payload (std::move (payload)) {}

    UnitReply reply;

private:
    bool perform (QMDevice& device, int channel) override
    {
        sendRequest (device, channel, row.requestClass, row.command, payload.data(), int (payload.size()));
        switch (row.pattern)
        {
            case ReplyPattern::none:
                sendRequest (device, channel, MessageClass::kGet, Command::kUnitId, nullptr, 0);
                return awaitReply (device, channel, MessageClass::kData, Command::kUnitId, reply);
            case ReplyPattern::classOnly:
                return awaitReply (device, channel, row.replyClass, kAnyCommand, reply);
            case ReplyPattern::classAndCommand:
            case ReplyPattern::repeated:
                break;
        }
        return awaitReply (device, channel, row.replyClass, row.command, reply);
    }

    const CommandRow row;
    const Bytes payload;
};

/** The four exchange patterns, each on a request of its kind. */
class SetNameProbe final : public QMChannelSession
{
public:
    explicit SetNameProbe (std::string name) : name (std::move (name)) {}

private:
    bool perform (QMDevice& device, int channel) override
    {
        const Bytes payload = PayloadBuilder().text (name).u8 (0).bytes;
        return setWithAck (device, channel, Command::kDeviceName, payload.data(), int (payload.size()));
    }
    const std::string name;
};

class GetNameProbe final : public QMChannelSession
{
public:
    std::string name;

private:
    bool perform (QMDevice& device, int channel) override
    {
        UnitReply reply;
        if (! getData (device, channel, Command::kDeviceName, nullptr, 0, reply))
            return false;
        name.assign (reinterpret_cast<const char*> (reply.payload.data()),
                     strnlen (reinterpret_cast<const char*> (reply.payload.data()), std::size_t (reply.payloadLength)));
        return true;
    }
};

class SetParameterProbe final : public QMChannelSession
{
public:
    SetParameterProbe (int32_t code, int32_t index, float value) : code (code), index (index), value (value) {}

private:
    bool perform (QMDevice& device, int channel) override
    {
        const Bytes payload = PayloadBuilder().i32 (code).i32 (index).f32 (value).bytes;
        return fireAndForget (device, channel, Command::kDspParameter, payload.data(), int (payload.size()));
    }
    const int32_t code, index;
    const float value;
};

class GetParameterProbe final : public QMChannelSession
{
public:
    GetParameterProbe (int32_t code, int32_t index) : code (code), index (index) {}
    float value = 0.0f;

private:
    bool perform (QMDevice& device, int channel) override
    {
        const Bytes payload = PayloadBuilder().i32 (code).i32 (index).bytes;
        UnitReply reply;
        if (! getData (device, channel, Command::kDspParameter, payload.data(), int (payload.size()), reply))
            return false;
        value = RecordReader (reply.payload.data(), std::size_t (reply.payloadLength)).f32();
        return true;
    }
    const int32_t code, index;
};

class FactoryResetProbe final : public QMChannelSession
{
    bool perform (QMDevice& device, int channel) override
    {
        return classOnlyAnswer (device, channel, MessageClass::kFactoryReset, MessageClass::kFactoryResetAnswer);
    }
};
} // namespace qm::device::testing
