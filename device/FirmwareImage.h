#pragma once

#include "FirmwareDialogue.h"

#include <cstdint>
#include <string>

namespace qm::device
{
/** Checks and block messages for writing a firmware image to the unit's bootloader. */
namespace firmware
{
    /** The image carries its own copy of the FirmwareInfo record at this offset. */
    constexpr int kImageInfoOffset = 1024;
    /** Offset, inside the record, of the u32 sum of the image's words (the copy left out). */
    constexpr int kInfoImageSumOffset = 16;
    /** "WriteFlash": keyword, four address bytes, 257 bytes packed to 294, framed by F0 and F7. */
    constexpr int kWriteFlashLength = 1 + int (kWriteFlash.size()) + 4 + 294 + 1;

    /** Any thread: the u32 sum (modulo 2^32) of the image's little-endian 32-bit words, leaving out
        the record copy at kImageInfoOffset. A last word shorter than four bytes counts zero-filled. */
    uint32_t imageWordSum (const uint8_t* image, int size);

    /** Any thread: true when the image holds the whole record copy and the copy's image sum
        (bytes 16-19, little-endian) equals imageWordSum. The update calls this before it sends
        anything, so a truncated or damaged download never reaches the flash. */
    bool isImageFitToFlash (const uint8_t* image, int size);

    /** Any thread: builds the "WriteFlash" message for the block at offset into out (at least
        kWriteFlashLength bytes): the offset as four 7-bit groups, least significant first, then the
        256 image bytes from offset (zeros past the end) and their 8-bit sum, 7-bit packed. Returns
        the number of image bytes taken (256, fewer for the last block), or -1 (nothing written)
        for an absent buffer, too small a capacity or an offset outside the image. */
    int buildWriteFlash (uint8_t* out, int outCapacity, const uint8_t* image, int size, int offset);
} // namespace firmware

/** Any thread: the firmware version (record bytes 8-11) as decimal numbers joined by ".". */
std::string formatFirmwareVersion (const FirmwareInfo& info);
/** Any thread: the bootloader version (record bytes 4-7), shown the same way. */
std::string formatBootloaderVersion (const FirmwareInfo& info);
} // namespace qm::device
