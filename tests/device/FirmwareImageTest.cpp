// The firmware image's fitness check, the "WriteFlash" block messages and the version texts,
// checked against images whose sums and blocks are worked out by hand.

#include "FirmwareImage.h"
#include "SysExFrame.h"
#include "support/HandMadeFirmwareImage.h"

#include <gtest/gtest.h>

#include <vector>

using namespace qm::device;

namespace
{
/** The hand-made 2048-byte image with a byte inside the copy that must not count. */
std::vector<uint8_t> madeImage()
{
    auto image = qm::device::testing::handMadeFirmwareImage (2048);
    image[1024 + 40] = 0xFF;
    return image;
}
} // namespace

TEST (FirmwareImage, FitOnlyWhileTheCopiedSumMatchesTheImage)
{
    struct Case
    {
        const char* label;
        int changedByte; // -1: none
        int size;
        bool fit;
    };
    const Case cases[] = {
        { "as made", -1, 2048, true },
        { "a byte before the copy", 3, 2048, false },
        { "a byte after the copy", 1200, 2048, false },
        { "the last byte", 2047, 2048, false },
        { "a byte of the copy that is not its sum", 1024 + 41, 2048, true },
        { "a byte of the copied sum", 1024 + 17, 2048, false },
        { "cut inside the copy", -1, 1024 + 83, false },
        { "empty", -1, 0, false },
    };
    for (const auto& c : cases)
    {
        auto image = madeImage();
        if (c.changedByte >= 0)
            image[size_t (c.changedByte)] ^= 0x10;
        EXPECT_EQ (firmware::isImageFitToFlash (image.data(), c.size), c.fit) << c.label;
    }
    EXPECT_FALSE (firmware::isImageFitToFlash (nullptr, 2048));
}

TEST (FirmwareImage, WordSumWrapsAndCountsAShortLastWordZeroFilled)
{
    // Three words of FF FF FF FF wrap to 0xFFFFFFFD; a last lone byte 0x05 adds 5.
    std::vector<uint8_t> image (13, 0xFF);
    image[12] = 0x05;
    EXPECT_EQ (firmware::imageWordSum (image.data(), 13), 0xFFFFFFFDu + 5u);

    // An image that ends exactly where the copy ends sums only the words before it.
    std::vector<uint8_t> upToCopyEnd (1024 + 84, 0x01);
    EXPECT_EQ (firmware::imageWordSum (upToCopyEnd.data(), int (upToCopyEnd.size())), 256u * 0x01010101u);
}

TEST (FirmwareImage, WriteFlashCarriesEachBlockZeroFilledWithItsSum)
{
    std::vector<uint8_t> image (600);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = uint8_t (i * 7 + 3);

    struct Case
    {
        int offset;
        int taken;
    };
    const Case cases[] = { { 0, 256 }, { 256, 256 }, { 512, 88 } };
    for (const auto& c : cases)
    {
        std::vector<uint8_t> message (400, 0xEE);
        ASSERT_EQ (firmware::buildWriteFlash (message.data(), int (message.size()), image.data(), 600, c.offset), c.taken);
        EXPECT_EQ (message[0], 0xF0);
        EXPECT_EQ (std::string (message.begin() + 1, message.begin() + 11), "WriteFlash");
        EXPECT_EQ (message[309], 0xF7) << c.offset;
        EXPECT_EQ (message[310], 0xEE) << "nothing past the message";

        uint8_t block[257] {};
        ASSERT_EQ (decode7Bit (message.data() + 15, block, 257, 294), 257);
        uint8_t expectedSum = 0;
        for (int i = 0; i < 256; ++i)
        {
            const uint8_t expected = i < c.taken ? image[size_t (c.offset + i)] : 0;
            ASSERT_EQ (block[i], expected) << "offset " << c.offset << " byte " << i;
            if (i < c.taken)
                expectedSum = uint8_t (expectedSum + expected);
        }
        EXPECT_EQ (block[256], expectedSum) << c.offset;
    }
}

TEST (FirmwareImage, WriteFlashAddressIsFourSevenBitGroupsLowFirst)
{
    struct Case
    {
        int offset;
        uint8_t address[4];
    };
    const Case cases[] = {
        { 300, { 0x2C, 0x02, 0x00, 0x00 } },
        { 128, { 0x00, 0x01, 0x00, 0x00 } },
        { 0x00204081, { 0x01, 0x01, 0x01, 0x01 } },
        { 0x003FFFFF, { 0x7F, 0x7F, 0x7F, 0x01 } },
    };
    // One image reaches every offset; each block is then its last bytes, only the address is under test.
    const std::vector<uint8_t> image (size_t (0x00400000), 0x42);
    for (const auto& c : cases)
    {
        uint8_t message[firmware::kWriteFlashLength] {};
        ASSERT_GT (firmware::buildWriteFlash (message, firmware::kWriteFlashLength, image.data(), int (image.size()), c.offset), 0);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (message[11 + i], c.address[i]) << c.offset << " group " << i;
    }
}

TEST (FirmwareImage, WriteFlashRefusesWhatItCannotBuild)
{
    std::vector<uint8_t> image (600, 1);
    std::vector<uint8_t> message (firmware::kWriteFlashLength, 0xEE);
    const int room = int (message.size());
    EXPECT_EQ (firmware::buildWriteFlash (message.data(), room, image.data(), 600, 600), -1) << "offset at the end";
    EXPECT_EQ (firmware::buildWriteFlash (message.data(), room, image.data(), 600, -1), -1);
    EXPECT_EQ (firmware::buildWriteFlash (message.data(), room - 1, image.data(), 600, 0), -1) << "one byte short";
    EXPECT_EQ (firmware::buildWriteFlash (nullptr, room, image.data(), 600, 0), -1);
    EXPECT_EQ (firmware::buildWriteFlash (message.data(), room, image.data(), 0, 0), -1) << "empty image";
    for (const uint8_t b : message)
        ASSERT_EQ (b, 0xEE) << "a refused build writes nothing";
}

TEST (FirmwareImage, VersionsAreTheirFourBytesInDecimal)
{
    FirmwareInfo info;
    const uint8_t bootloader[4] = { 2, 10, 0, 255 };
    const uint8_t application[4] = { 1, 0, 12, 3 };
    std::copy (bootloader, bootloader + 4, info.bytes.begin() + 4);
    std::copy (application, application + 4, info.bytes.begin() + 8);
    info.bytes[0] = 9;
    info.bytes[12] = 9;
    EXPECT_EQ (formatFirmwareVersion (info), "1.0.12.3");
    EXPECT_EQ (formatBootloaderVersion (info), "2.10.0.255");
}
