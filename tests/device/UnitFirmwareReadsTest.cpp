// The device's two firmware-dialogue reads, against the fake unit: in both of the unit's modes,
// past replies of other keywords, and failing on each spoilt reply.

#include "support/UnitRig.h"

#include <gtest/gtest.h>

using namespace qm::device;
using namespace qm::device::testing;

TEST (UnitFirmwareReads, ReadStatusAndRecordOrFailOnASpoiltReply)
{
    struct Case
    {
        const char* label;
        // Put into the unit's state before the read, and the value a successful status read must
        // return.
        uint8_t unitStatus;
        std::optional<Fault> fault;
        bool foreignReplyFirst;
        bool succeeds;
    };
    const Case cases[] = {
        { "application running", firmware::kStatusApplication, std::nullopt, false, true },
        { "waiting in the bootloader", firmware::kStatusBootloader, std::nullopt, false, true },
        { "a reply of another keyword is skipped", firmware::kStatusApplication, std::nullopt, true, true },
        { "reply dropped", firmware::kStatusApplication, Fault::dropReply, false, false },
        { "reply after the time-out", firmware::kStatusApplication, Fault::lateReply, false, false },
        { "keyword spoilt", firmware::kStatusApplication, Fault::corruptFrame, false, false },
        { "longer than a firmware buffer", firmware::kStatusApplication, Fault::oversizeFrame, false, false },
        { "the unit goes away", firmware::kStatusApplication, Fault::disconnect, false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        // Each row runs once per read with a rig of its own, so a fault set for one read cannot be
        // used up by the other.
        for (const bool readRecord : { false, true })
        {
            SCOPED_TRACE (readRecord ? "record" : "status");
            UnitRig rig;
            // Derived from the device's own time-out, so the late reply stays 100 ms too late
            // whatever waits the rig uses. It matters only to the row with lateReply.
            rig.unit.setLateReplyMs (rig.device->getDelays().firmwareReplyTimeoutMs + 100);
            rig.unit.withState ([&] (FakeUnitState& s) { return s.firmwareStatus = c.unitStatus; });
            if (c.fault)
                rig.unit.injectFault (*c.fault);
            if (c.foreignReplyFirst)
            {
                // This reply is sent before any request, and the wait below makes sure it has
                // arrived. Otherwise the wanted answer could come first and the read would have
                // nothing to skip.
                rig.unit.sendRaw (firmwareMessage (firmware::kRetWriteFlash, { 0, 0, 0, 0, 1 }));
                ASSERT_TRUE (rig.unit.waitForDelivered (1));
            }

            const int channel = rig.device->getFirmwareChannel();
            // A successful status read has to replace this preset with the row's unitStatus.
            uint8_t status = 0xEE;
            FirmwareInfo info;
            const bool read = readRecord ? rig.device->getFirmwareInfo (channel, info)
                                         : rig.device->getFirmwareStatus (channel, status);
            EXPECT_EQ (read, c.succeeds);
            // After a failed read only the return value is checked; what status or info then hold
            // is left open.
            if (c.succeeds)
            {
                if (readRecord)
                    EXPECT_EQ (info.bytes, sampleFirmwareInfo().bytes);
                else
                    EXPECT_EQ (status, c.unitStatus);
            }
        }
    }
}
