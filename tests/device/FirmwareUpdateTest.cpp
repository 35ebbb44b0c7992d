// The firmware update against the fake unit's bootloader: the messages it sends in order, the
// progress it reports, the flash it leaves behind and the error of each failed step.

#include "FirmwareImage.h"
#include "FirmwareUpdateSession.h"
#include "support/UnitRig.h"

#include <gtest/gtest.h>

#include <random>

using namespace qm::device;
using namespace qm::device::testing;

namespace
{
Bytes randomImage (int size)
{
    std::mt19937 random (47);
    Bytes image (size_t (size), 0);
    for (auto& b : image)
        b = uint8_t (random());
    return image;
}

/** What the unit was sent, one line a message: its keyword, with the status or the block offset. */
std::vector<std::string> describe (const std::vector<Bytes>& messages)
{
    std::vector<std::string> lines;
    for (const auto& m : messages)
    {
        size_t end = 1;
        while (end < m.size() && std::isalpha (m[end]))
            ++end;
        std::string line (m.begin() + 1, m.begin() + long (end));
        if (line == "SetFwStatus")
            line += " " + std::to_string (int (m[end]));
        if (line == "WriteFlash")
            line += " " + std::to_string (int (m[end]) | int (m[end + 1]) << 7 | int (m[end + 2]) << 14);
        lines.push_back (line);
    }
    return lines;
}

struct Observed
{
    std::vector<int> progress;
    int reconnects = 0;
    int finishes = 0;
    bool allowReconnect = true;
};
} // namespace

TEST (FirmwareUpdate, WritesTheImageThroughTheBootloaderOrStopsAtTheFailedStep)
{
    struct Case
    {
        const char* label;
        int imageSize;
        uint8_t unitStatus;
        std::optional<Fault> fault;
        int faultPass;
        bool allowReconnect;
        int error;
        std::vector<std::string> sent;
        std::vector<int> progress;
        int reconnects;
    };
    const Case cases[] = {
        { "from the application", 600, firmware::kStatusApplication, std::nullopt, 0, true, UnitError::kNone,
          { "GetFwStatus", "SetFwStatus 0", "GetFwInfo", "WriteFlash 0", "WriteFlash 256", "WriteFlash 512", "SetFwStatus 1" },
          { 42, 85, 100 }, 1 },
        { "already in the bootloader", 600, firmware::kStatusBootloader, std::nullopt, 0, true, UnitError::kNone,
          { "GetFwStatus", "GetFwInfo", "WriteFlash 0", "WriteFlash 256", "WriteFlash 512", "SetFwStatus 1" },
          { 42, 85, 100 }, 0 },
        { "second block refused", 600, firmware::kStatusApplication, Fault::refuseFlashBlock, 1, true,
          UnitError::kFlashWriteFailed, { "GetFwStatus", "SetFwStatus 0", "GetFwInfo", "WriteFlash 0", "WriteFlash 256" },
          { 42 }, 1 },
        { "an empty image", 0, firmware::kStatusApplication, std::nullopt, 0, true, UnitError::kNone,
          { "GetFwStatus", "SetFwStatus 0", "GetFwInfo", "SetFwStatus 1" }, {}, 1 },
        { "reconnect refused", 600, firmware::kStatusApplication, std::nullopt, 0, false, UnitError::kReconnectRefused,
          { "GetFwStatus", "SetFwStatus 0" }, {}, 1 },
        { "status unread", 600, firmware::kStatusApplication, Fault::dropReply, 0, true,
          UnitError::kFirmwareStatusUnread, { "GetFwStatus" }, {}, 0 },
        { "record unread", 600, firmware::kStatusBootloader, Fault::dropReply, 1, true,
          UnitError::kFirmwareInfoUnread, { "GetFwStatus", "GetFwInfo" }, {}, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        UnitRig rig;
        rig.unit.withState ([&] (FakeUnitState& s) { return s.firmwareStatus = c.unitStatus; });
        if (c.fault)
            rig.unit.injectFault (*c.fault, c.faultPass);
        const Bytes image = randomImage (c.imageSize);

        Observed observed;
        observed.allowReconnect = c.allowReconnect;
        FirmwareUpdateSession session (image.data(), int (image.size()));
        session.setProgressCallback ([] (QMDevice*, FirmwareUpdateSession*, int percent, void* user)
                                     { static_cast<Observed*> (user)->progress.push_back (percent); },
                                     &observed);
        session.setReconnectCallback ([] (QMDevice*, FirmwareUpdateSession*, void* user)
                                      {
                                          auto* o = static_cast<Observed*> (user);
                                          ++o->reconnects;
                                          return o->allowReconnect;
                                      },
                                      &observed);
        session.setFinishedCallback ([] (QMDevice*, FirmwareUpdateSession*, void* user)
                                     { ++static_cast<Observed*> (user)->finishes; },
                                     &observed);

        const bool done = rig.device->runSession (&session);
        EXPECT_EQ (done, c.error == UnitError::kNone);
        EXPECT_EQ (session.getErrorCode(), c.error);
        EXPECT_EQ (observed.progress, c.progress);
        EXPECT_EQ (observed.reconnects, c.reconnects);
        EXPECT_EQ (observed.finishes, done ? 1 : 0);
        ASSERT_TRUE (rig.unit.waitForHandled (c.sent.size()));
        EXPECT_EQ (describe (rig.unit.received()), c.sent);

        if (done)
        {
            const Bytes flash = rig.unit.withState ([] (FakeUnitState& s) { return s.flash; });
            const size_t blocks = (image.size() + 255) / 256;
            ASSERT_EQ (flash.size(), blocks * 256);
            EXPECT_TRUE (std::equal (image.begin(), image.end(), flash.begin())) << "the flash holds the image";
            EXPECT_TRUE (std::all_of (flash.begin() + long (image.size()), flash.end(), [] (uint8_t b) { return b == 0; }));
            EXPECT_EQ (rig.unit.withState ([] (FakeUnitState& s) { return s.firmwareStatus; }),
                       firmware::kStatusApplication);
        }
    }
}

TEST (FirmwareUpdate, BlockWaitSkipsRepliesOfOtherKeywords)
{
    UnitRig rig;
    rig.unit.withState ([] (FakeUnitState& s) { return s.firmwareStatus = firmware::kStatusBootloader; });
    rig.unit.sendRaw ({ 0xF0, 'R', 'e', 't', 'F', 'w', 'S', 't', 'a', 't', 'u', 's', 0, 0xF7 });
    ASSERT_TRUE (rig.unit.waitForDelivered (1));

    const Bytes image = randomImage (300);
    FirmwareUpdateSession session (image.data(), int (image.size()));
    EXPECT_TRUE (session.writeFlash (rig.device.get(), rig.device->getFirmwareChannel(), image.data(), 300));
    const Bytes flash = rig.unit.withState ([] (FakeUnitState& s) { return s.flash; });
    ASSERT_GE (flash.size(), image.size());
    EXPECT_TRUE (std::equal (image.begin(), image.end(), flash.begin()));
}

TEST (FirmwareUpdate, NoDeviceFailsBeforeAnything)
{
    const Bytes image = randomImage (16);
    FirmwareUpdateSession session (image.data(), 16);
    EXPECT_FALSE (session.run (nullptr));
    EXPECT_EQ (session.getErrorCode(), UnitError::kNoDevice);
}
