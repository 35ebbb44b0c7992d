// "Remote.UpdateFirmware" on the fake unit: the downloaded image checked before anything is sent,
// the page's progress below 100 until the end, and a failed download leaving the unit alone.

#include "HandMadeFirmwareImage.h"
#include "UnitEditorRig.h"

#include <gtest/gtest.h>

namespace unitlinktest
{
namespace
{
    /** The progress values until the last one (100 or -1). */
    std::vector<int> progressOf (UnitEditorRig& rig)
    {
        std::vector<int> values;
        while (values.empty() || (values.back() != 100 && values.back() != -1))
        {
            const auto more = rig.awaitEvent ("Remote.FirmwareUpdateProgress");
            if (more.empty())
                break;
            for (const auto& value : more)
                values.push_back (value.asInt());
        }
        return values;
    }
} // namespace

TEST (RemoteFirmware, AFitImageIsWrittenWithProgressBelow100UntilTheEnd)
{
    UnitEditorRig rig;
    rig.firmware->setImage (handMadeFirmwareImage (1200));
    rig.scripts();
    EXPECT_EQ (rig.call ("Remote.UpdateFirmware", R"("https://firmware.example/w4.bin")"), Json::Value (true));
    const std::vector<int> progress = progressOf (rig);
    ASSERT_FALSE (progress.empty());
    EXPECT_EQ (progress.back(), 100);
    for (std::size_t i = 0; i + 1 < progress.size(); ++i)
    {
        EXPECT_GE (progress[i], 0);
        EXPECT_LE (progress[i], 99);
    }
    EXPECT_EQ (rig.firmware->takeUrls(), std::vector<std::string> { "https://firmware.example/w4.bin" });
    const auto image = handMadeFirmwareImage (1200);
    const std::vector<uint8_t> flash = rig.unit().withState ([] (FakeUnitState& s) { return s.flash; });
    ASSERT_GE (flash.size(), image.size());
    EXPECT_TRUE (std::equal (image.begin(), image.end(), flash.begin()));
    // The update ends after its last report, once the unit's ports were reopened on the message thread.
    for (int i = 0; i < 3000 && rig.contextRig.events->isFirmwareUpdateRunning(); ++i)
        dispatchMessagesFor (std::chrono::milliseconds (10));
    EXPECT_FALSE (rig.contextRig.events->isFirmwareUpdateRunning());
}

TEST (RemoteFirmware, AFailedDownloadOrAChangedByteSendsNothing)
{
    struct Case
    {
        const char* label;
        bool downloaded;
        int changedByte;
    };
    const Case cases[] = { { "the server refused (404)", false, -1 }, { "one byte changed", true, 700 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        UnitEditorRig rig;
        std::vector<uint8_t> image = handMadeFirmwareImage (1200);
        if (c.changedByte >= 0)
            image[std::size_t (c.changedByte)] ^= 0x01;
        rig.firmware->setImage (c.downloaded ? std::optional<std::vector<uint8_t>> (image) : std::nullopt);
        const std::size_t received = rig.settledReceivedCount();
        rig.scripts();
        EXPECT_EQ (rig.call ("Remote.UpdateFirmware", R"("https://firmware.example/w4.bin")"), Json::Value (true));
        EXPECT_EQ (progressOf (rig), std::vector<int> { -1 });
        EXPECT_EQ (rig.settledReceivedCount(), received);
        EXPECT_EQ (rig.contextRig.context->getStatus(), DeviceStatus::kConnected);
        EXPECT_FALSE (rig.contextRig.events->isFirmwareUpdateRunning());
    }
}

TEST (RemoteFirmware, WithoutAUnitNothingIsDownloaded)
{
    UnitEditorRig rig;
    rig.access->present = false;
    EXPECT_EQ (rig.call ("Remote.UpdateFirmware", R"("https://firmware.example/w4.bin")"), Json::Value (false));
    EXPECT_TRUE (rig.firmware->takeUrls().empty());
}
} // namespace unitlinktest
