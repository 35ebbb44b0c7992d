#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace qm::device
{
/** The unit's firmware dialogue: plain SysEx messages with an ASCII keyword right after F0 and no
    frame header. The unit answers them in its application and in its bootloader. */
namespace firmware
{
    constexpr std::string_view kGetStatus = "GetFwStatus";
    constexpr std::string_view kRetStatus = "RetFwStatus";
    constexpr std::string_view kSetStatus = "SetFwStatus";
    constexpr std::string_view kGetInfo = "GetFwInfo";
    constexpr std::string_view kRetInfo = "RetFwInfo";
    constexpr std::string_view kWriteFlash = "WriteFlash";
    constexpr std::string_view kRetWriteFlash = "RetWriteFlash";

    /** The replies, in the order the router tries them. */
    constexpr std::array<std::string_view, 3> kReplyKeywords { kRetStatus, kRetInfo, kRetWriteFlash };

    /** Firmware status: the unit runs its application, or waits in its bootloader for an image. */
    constexpr uint8_t kStatusApplication = 1;
    constexpr uint8_t kStatusBootloader = 0;

    /** One flash block: 256 image bytes (zero-filled past the image) and their 8-bit sum. */
    constexpr int kFlashBlockSize = 256;
    /** Offset of the block-write result in "RetWriteFlash": 1 means written. */
    constexpr int kWriteResultOffset = 1 + int (kRetWriteFlash.size()) + 4;

    /** True when bytes carries keyword right after the start byte, with at least one byte more. */
    inline bool carriesKeyword (const uint8_t* bytes, int length, std::string_view keyword)
    {
        if (bytes == nullptr || length - 1 <= int (keyword.size()))
            return false;
        return std::string_view (reinterpret_cast<const char*> (bytes + 1), keyword.size()) == keyword;
    }
} // namespace firmware

/** The unit's 84-byte firmware information record, as it reports it. */
struct FirmwareInfo
{
    static constexpr int kSize = 84;
    std::array<uint8_t, kSize> bytes {};
};
} // namespace qm::device
