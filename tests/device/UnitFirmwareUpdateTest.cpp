// The firmware update as the page's command runs it on a downloaded image: refused before anything
// is sent when the image is not fit, else written to the fake unit's bootloader with the progress
// the page sees, the events muted throughout and the unit reopened afterwards.

#include "UnitFirmwareUpdate.h"
#include "support/ContextRig.h"
#include "support/HandMadeFirmwareImage.h"

#include <gtest/gtest.h>

using namespace qm::device;
using namespace qm::device::testing;

TEST (UnitFirmwareUpdate, WritesAFitImageWithTheProgressThePageSees)
{
    struct Case
    {
        const char* label;
        // An index into the image, whose byte there gets its lowest bit flipped.
        int changedByte; // -1: none
        std::optional<Fault> fault;
        bool written;
        // The whole sequence in order, closing with 100 on success or -1 on failure.
        std::vector<int> progress;
        // Also decides the status expected afterwards: a context whose update never sent anything
        // stays connected.
        bool anythingSent;
    };
    // In the third row the unit accepts two blocks, reported as 21 and 42, and the refused third
    // gives -1 where the fit image reports 64.
    const Case cases[] = {
        { "a fit image", -1, std::nullopt, true, { 21, 42, 64, 85, 99, 100 }, true },
        { "one byte changed after the download", 700, std::nullopt, false, { -1 }, false },
        { "the unit refuses the third block", -1, Fault::refuseFlashBlock, false, { 21, 42, -1 }, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        ContextRig rig;
        rig.context->sync();
        ASSERT_EQ (rig.context->getStatus(), DeviceStatus::kConnected);
        // Throws away the events of the connection just made, so that the check for no events
        // further down covers the update alone.
        rig.recorder.take();
        auto image = handMadeFirmwareImage (1200);
        // Flipping a bit changes the byte whatever it held, so the image surely differs from the
        // fit one.
        if (c.changedByte >= 0)
            image[std::size_t (c.changedByte)] ^= 0x01;
        // The 2 lets two blocks through before the refusal, which is what the row's 21 and 42 rely
        // on.
        if (c.fault)
            rig.unit.injectFault (*c.fault, 2);
        // The sync has already talked to the unit, so only growth from this count shows that the
        // update sent something.
        const std::size_t before = rig.unit.received().size();

        std::vector<int> progress;
        bool mutedThroughout = true;
        EXPECT_EQ (flashUnitFirmware (rig.context, image,
                                      [&] (int percent) {
                                          progress.push_back (percent);
                                          // The closing value, 100 or -1, is left out: the test
                                          // does not settle whether the flag is still set when it
                                          // is reported.
                                          if (percent != 100 && percent != -1)
                                              mutedThroughout = mutedThroughout && rig.events->isFirmwareUpdateRunning();
                                      }),
                   c.written);
        EXPECT_EQ (progress, c.progress);
        EXPECT_TRUE (mutedThroughout);
        EXPECT_FALSE (rig.events->isFirmwareUpdateRunning()) << "cleared at the end";
        EXPECT_TRUE (rig.recorder.take().empty()) << "no status event during the update";
        EXPECT_EQ (rig.unit.received().size() > before, c.anythingSent);
        // An update that reached the unit leaves the context idle whether it succeeded or failed;
        // one refused beforehand leaves the connection as it was.
        EXPECT_EQ (rig.context->getStatus(), c.anythingSent ? DeviceStatus::kIdle : DeviceStatus::kConnected);
        EXPECT_EQ (rig.unit.openInputs(), 1) << "the unit is open again";
        rig.unit.withState ([&] (FakeUnitState& s) {
            if (c.written)
            {
                // The flash may be larger than the image. This must hold before std::equal, which
                // reads image.size() bytes from the flash without a bound of its own.
                ASSERT_GE (s.flash.size(), image.size());
                EXPECT_TRUE (std::equal (image.begin(), image.end(), s.flash.begin()));
                EXPECT_EQ (s.firmwareStatus, firmware::kStatusApplication);
            }
            else if (c.anythingSent)
            {
                EXPECT_EQ (s.firmwareStatus, firmware::kStatusBootloader) << "a failed write leaves the bootloader";
            }
        });
    }
}

TEST (UnitFirmwareUpdate, RefusesWithoutAUnit)
{
    std::vector<int> progress;
    // Two ways of having no unit are tried, a null context and a context made around no device.
    // Each must report -1 exactly once, hence the two entries expected below.
    EXPECT_FALSE (flashUnitFirmware (nullptr, handMadeFirmwareImage (1200), [&] (int p) { progress.push_back (p); }));
    EXPECT_FALSE (flashUnitFirmware (DeviceContext::make (nullptr), handMadeFirmwareImage (1200), [&] (int p) { progress.push_back (p); }));
    EXPECT_EQ (progress, (std::vector<int> { -1, -1 }));
}
