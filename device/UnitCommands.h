#pragma once

#include <array>
#include <cstdint>

namespace qm::device
{
/** Byte 4 of a frame: what kind of message it is. */
namespace MessageClass
{
    constexpr uint8_t kSet = 1;
    constexpr uint8_t kGet = 2;
    constexpr uint8_t kData = 3;
    constexpr uint8_t kAck = 4;
    constexpr uint8_t kTableWrite = 6;
    constexpr uint8_t kTableWriteAck = 7;
    constexpr uint8_t kFactoryReset = 9;
    constexpr uint8_t kFactoryResetAnswer = 16;
    /** Sent by the unit on its own, on a channel of 64 or more: i32 kind, u8 value. */
    constexpr uint8_t kNotification = 18;
    constexpr uint8_t kGoToStoredPosition = 19;
    constexpr uint8_t kGoToStoredPositionAnswer = 20;
} // namespace MessageClass

/** Byte 5 of a frame: what the message is about. */
namespace Command
{
    constexpr uint8_t kNone = 0;
    constexpr uint8_t kPreset = 1;
    constexpr uint8_t kCustomCC = 2;
    constexpr uint8_t kCustomPC = 3;
    constexpr uint8_t kDspParameter = 4;
    constexpr uint8_t kToggles = 5;
    constexpr uint8_t kExchangeBlocks = 6;
    constexpr uint8_t kCurrentPresetSlot = 16;
    constexpr uint8_t kDeviceName = 17;
    constexpr uint8_t kUnitId = 18;
    constexpr uint8_t kSingleBlockOnOff = 21;
    constexpr uint8_t kSwitchOnOff = 22;
    constexpr uint8_t kBleSsid = 23;
    constexpr uint8_t kCustomSwitchKnob = 24;
    /** Commands the unit knows whose meaning this program does not rely on; only their layouts are fixed. */
    constexpr uint8_t kUnitByte = 25;
    constexpr uint8_t kUnitPair = 32;
    constexpr uint8_t kUnitWord = 33;
    constexpr uint8_t kDataBlock = 34;
    constexpr uint8_t kSerialNumber = 35;
    constexpr uint8_t kIdRecords = 36;
    constexpr uint8_t kOutputLevel = 37;
    constexpr uint8_t kUnitQuad = 38;
    constexpr uint8_t kRealtimeInfo = 40;
} // namespace Command

/** How a request is answered. */
enum class ReplyPattern : uint8_t
{
    /** One reply of the awaited class and the request's command. */
    classAndCommand,
    /** One reply of the awaited class; its command is not examined. */
    classOnly,
    /** No reply. */
    none,
    /** A run of replies of the awaited class and the request's command (the preset download). */
    repeated,
};

/** One message of the protocol: the request and what answers it. */
struct CommandRow
{
    uint8_t requestClass;
    uint8_t command;
    ReplyPattern pattern;
    /** The class of the reply (0 for none); the reply's command is the request's. */
    uint8_t replyClass;
};

/** Every request the unit understands, with its answer. Payload layouts stand beside the sessions
    that build them. */
constexpr std::array<CommandRow, 36> kCommandTable { {
    { MessageClass::kSet, Command::kPreset, ReplyPattern::classAndCommand, MessageClass::kAck },
    { MessageClass::kGet, Command::kPreset, ReplyPattern::repeated, MessageClass::kData },
    { MessageClass::kSet, Command::kCustomCC, ReplyPattern::classAndCommand, MessageClass::kAck },
    { MessageClass::kGet, Command::kCustomCC, ReplyPattern::classAndCommand, MessageClass::kData },
    { MessageClass::kTableWrite, Command::kCustomCC, ReplyPattern::classAndCommand, MessageClass::kTableWriteAck },
    { MessageClass::kSet, Command::kCustomPC, ReplyPattern::classAndCommand, MessageClass::kAck },
    { MessageClass::kGet, Command::kCustomPC, ReplyPattern::classAndCommand, MessageClass::kData },
    { MessageClass::kTableWrite, Command::kCustomPC, ReplyPattern::classAndCommand, MessageClass::kTableWriteAck },
    { MessageClass::kSet, Command::kDspParameter, ReplyPattern::none, 0 },
    { MessageClass::kGet, Command::kDspParameter, ReplyPattern::classAndCommand, MessageClass::kData },
    { MessageClass::kSet, Command::kToggles, ReplyPattern::classAndCommand, MessageClass::kAck },
    { MessageClass::kSet, Command::kExchangeBlocks, ReplyPattern::classAndCommand, MessageClass::kAck },
    { MessageClass::kGet, Command::kCurrentPresetSlot, ReplyPattern::classAndCommand, MessageClass::kData },
    { MessageClass::kGet, Command::kDeviceName, ReplyPattern::classAndCommand, MessageClass::kData },
    { MessageClass::kSet, Command::kDeviceName, ReplyPattern::classAndCommand, MessageClass::kAck },
    { MessageClass::kGet, Command::kUnitId, ReplyPattern::classAndCommand, MessageClass::kData },
    { MessageClass::kSet, Command::kSingleBlockOnOff, ReplyPattern::none, 0 },
    { MessageClass::kGet, Command::kSingleBlockOnOff, ReplyPattern::classAndCommand, MessageClass::kData },
    { MessageClass::kGet, Command::kSwitchOnOff, ReplyPattern::classAndCommand, MessageClass::kData },
    { MessageClass::kSet, Command::kBleSsid, ReplyPattern::classAndCommand, MessageClass::kAck },
    { MessageClass::kSet, Command::kCustomSwitchKnob, ReplyPattern::classAndCommand, MessageClass::kAck },
    { MessageClass::kGet, Command::kCustomSwitchKnob, ReplyPattern::classAndCommand, MessageClass::kData },
    // The switch/knob table write variant is answered in its own class.
    { MessageClass::kTableWrite, Command::kCustomSwitchKnob, ReplyPattern::classAndCommand, MessageClass::kTableWrite },
    { MessageClass::kSet, Command::kUnitByte, ReplyPattern::none, 0 },
    { MessageClass::kGet, Command::kUnitByte, ReplyPattern::classAndCommand, MessageClass::kData },
    { MessageClass::kGet, Command::kUnitPair, ReplyPattern::classAndCommand, MessageClass::kData },
    { MessageClass::kGet, Command::kUnitWord, ReplyPattern::classAndCommand, MessageClass::kData },
    { MessageClass::kSet, Command::kDataBlock, ReplyPattern::classAndCommand, MessageClass::kAck },
    { MessageClass::kSet, Command::kSerialNumber, ReplyPattern::classAndCommand, MessageClass::kAck },
    { MessageClass::kGet, Command::kSerialNumber, ReplyPattern::classAndCommand, MessageClass::kData },
    { MessageClass::kGet, Command::kIdRecords, ReplyPattern::classAndCommand, MessageClass::kData },
    { MessageClass::kSet, Command::kOutputLevel, ReplyPattern::none, 0 },
    { MessageClass::kSet, Command::kUnitQuad, ReplyPattern::classAndCommand, MessageClass::kAck },
    { MessageClass::kGet, Command::kRealtimeInfo, ReplyPattern::classAndCommand, MessageClass::kData },
    { MessageClass::kFactoryReset, Command::kNone, ReplyPattern::classOnly, MessageClass::kFactoryResetAnswer },
    { MessageClass::kGoToStoredPosition, Command::kNone, ReplyPattern::classOnly, MessageClass::kGoToStoredPositionAnswer },
} };
} // namespace qm::device
