#include "FirmwareImage.h"

#include "SysExFrame.h"

#include <algorithm>

namespace qm::device
{
namespace firmware
{
    namespace
    {
        uint32_t readLittleEndian32 (const uint8_t* bytes)
        {
            return uint32_t (bytes[0]) | (uint32_t (bytes[1]) << 8) | (uint32_t (bytes[2]) << 16)
                   | (uint32_t (bytes[3]) << 24);
        }

        /** The sum of the words of image[begin, end); begin is a multiple of four. */
        uint32_t sumWords (const uint8_t* image, int begin, int end)
        {
            uint32_t sum = 0;
            for (int at = begin; at < end; at += 4)
            {
                uint8_t word[4] {};
                std::copy (image + at, image + std::min (at + 4, end), word);
                sum += readLittleEndian32 (word);
            }
            return sum;
        }

        std::string joinVersion (const FirmwareInfo& info, int offset)
        {
            std::string text;
            for (int i = 0; i < 4; ++i)
            {
                if (i > 0)
                    text += '.';
                text += std::to_string (int (info.bytes[size_t (offset + i)]));
            }
            return text;
        }
    } // namespace

    uint32_t imageWordSum (const uint8_t* image, int size)
    {
        if (image == nullptr || size <= 0)
            return 0;
        const int copyEnd = kImageInfoOffset + FirmwareInfo::kSize;
        if (size <= kImageInfoOffset)
            return sumWords (image, 0, size);
        return sumWords (image, 0, kImageInfoOffset) + (size > copyEnd ? sumWords (image, copyEnd, size) : 0u);
    }

    bool isImageFitToFlash (const uint8_t* image, int size)
    {
        if (image == nullptr || size < kImageInfoOffset + FirmwareInfo::kSize)
            return false;
        return readLittleEndian32 (image + kImageInfoOffset + kInfoImageSumOffset) == imageWordSum (image, size);
    }

    int buildWriteFlash (uint8_t* out, int outCapacity, const uint8_t* image, int size, int offset)
    {
        if (out == nullptr || outCapacity < kWriteFlashLength || image == nullptr || offset < 0 || offset >= size)
            return -1;
        const int taken = std::min (kFlashBlockSize, size - offset);
        uint8_t block[kFlashBlockSize + 1] {};
        std::copy (image + offset, image + offset + taken, block);
        uint8_t sum = 0;
        for (int i = 0; i < taken; ++i)
            sum = uint8_t (sum + block[i]);
        block[kFlashBlockSize] = sum;

        int at = 0;
        out[at++] = 0xF0;
        for (const char c : kWriteFlash)
            out[at++] = uint8_t (c);
        for (int shift = 0; shift < 28; shift += 7)
            out[at++] = uint8_t ((uint32_t (offset) >> shift) & 0x7F);
        at += encode7Bit (out + at, outCapacity - at - 1, block, kFlashBlockSize + 1);
        out[at++] = 0xF7;
        return taken;
    }
} // namespace firmware

std::string formatFirmwareVersion (const FirmwareInfo& info) { return firmware::joinVersion (info, 8); }

std::string formatBootloaderVersion (const FirmwareInfo& info) { return firmware::joinVersion (info, 4); }
} // namespace qm::device
