// The USB-MIDI unit over the fake port list: opening by what discovery found, preset selection
// and list uploads with their progress, and sends without an output. Ports open on JUCE's message
// thread, the unit's calls run on a worker.

#include "PresetRecordJson.h"
#include "QMUsbMidiW4.h"
#include "TemporaryFolder.h"
#include "support/DiscoveryRig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

using namespace qm::device;
using namespace qm::device::testing;

namespace
{
UnitId idOf (FakeUnit& unit)
{
    return unit.withState ([] (FakeUnitState& state) { return state.unitId; });
}

bool openOffMessageThread (QMUsbMidiW4& unit)
{
    return offMessageThread ([&] { return unit.open(); });
}

/** One unit plugged in and found by a scan, and a W4 for its id, not opened yet. */
struct ScannedUnit
{
    ScannedUnit()
    {
        rig.ports.plugIn (unit);
        rig.scan();
    }

    FakeUnit unit;
    DiscoveryRig rig;
    QMUsbMidiW4 w4 { idOf (unit), rig.discovery }; // made before the scan: it only keeps the id
};

const std::string kAmpData = R"({"sigPath":{"blocks":{"items":[
    {"id":"zunt.preamp","isActive":true,"params":[{"id":0,"value":0.25},{"id":1,"value":0.5}]}]}}})";
const std::string kAmpMeta = R"({"displayName":"Upload"})";
const std::string kAmpTemplate = R"({"case_material":"case_material_5153.png","cover":"cover_Red.png",
    "panel":"panel_none.png","elements":{"items":[{"res":"Mesa"}]}})";

/** One amp folder, and a list naming it for the first count positions of the unit. */
struct AmpFolders
{
    AmpFolders()
    {
        for (const auto& [name, text] : { std::pair { "data.json", kAmpData }, { "meta.json", kAmpMeta },
                                          { "template.json", kAmpTemplate } })
            std::ofstream (folder / name, std::ios::binary) << text;
    }

    std::vector<PresetUploadEntry> entries (int count) const
    {
        std::vector<PresetUploadEntry> list;
        for (int i = 0; i < count; ++i)
            list.push_back ({ i % 5, i / 5, folder.path().string() });
        return list;
    }

    testsupport::TemporaryFolder folder;
};

int presetLength (FakeUnit& unit, int index)
{
    return unit.withState ([index] (FakeUnitState& state) { return int (state.presets[std::size_t (index)].length); });
}
} // namespace

TEST (QMUsbMidiW4, OpensOnlyThePortsDiscoveryFoundForItsId)
{
    FakeUnit unit (1), other (2);
    other.withState ([] (FakeUnitState& state) { state.unitId[0] = 0x77; });
    DiscoveryRig rig;
    rig.ports.plugIn (unit);

    QMUsbMidiW4 never (UnitId { 9, 9, 9, 9, 9, 9, 9, 9 }, rig.discovery);
    EXPECT_FALSE (openOffMessageThread (never)) << "an id discovery never reported";
    EXPECT_FALSE (never.getPortRecord().has_value());

    QMUsbMidiW4 w4 (idOf (unit), rig.discovery);
    EXPECT_FALSE (openOffMessageThread (w4)) << "before any scan";
    rig.scan();
    EXPECT_EQ (unit.openInputs(), 0);

    rig.ports.refuseOutputs (true);
    EXPECT_FALSE (openOffMessageThread (w4)) << "the input opens, the output does not";
    EXPECT_EQ (unit.openInputs(), 0) << "the input opened alone is closed again";
    rig.ports.refuseOutputs (false);

    const auto opensBefore = rig.ports.openingThreads().size();
    ASSERT_TRUE (openOffMessageThread (w4));
    EXPECT_EQ (unit.openInputs(), 1);
    const auto opened = rig.ports.openingThreads();
    EXPECT_EQ (opened.size(), opensBefore + 2);
    for (const auto& thread : opened)
        EXPECT_EQ (thread, std::this_thread::get_id()) << "ports open on the message thread";
    EXPECT_TRUE (openOffMessageThread (w4)) << "a second open";
    EXPECT_EQ (rig.ports.openingThreads().size(), opensBefore + 2) << "nothing is opened again";
    EXPECT_EQ (unit.openInputs(), 1);

    // The port list changes: another unit now sits where this one was listed.
    w4.close();
    rig.ports.unplug (unit);
    rig.ports.plugIn (other);
    EXPECT_FALSE (openOffMessageThread (w4)) << "the kept record names this unit's ports, which are gone";
    EXPECT_EQ (other.openInputs(), 0) << "another device's ports are never opened";
}

TEST (QMUsbMidiW4, KeepsItsPortRecordWhenALaterScanMissesIt)
{
    ScannedUnit scanned;
    auto& [unit, rig, w4] = scanned;
    ASSERT_TRUE (openOffMessageThread (w4));
    w4.close();

    unit.injectFault (Fault::dropReply); // silent during the next scan
    rig.scan();
    DiscoveredUnit found;
    ASSERT_FALSE (rig.discovery.findDiscoveredUnit (idOf (unit), found));
    EXPECT_TRUE (openOffMessageThread (w4)) << "the last record still names its ports";
    EXPECT_EQ (unit.openInputs(), 1);
}

TEST (QMUsbMidiW4, SendsNothingWithoutAnOutput)
{
    ScannedUnit scanned;
    auto& [unit, rig, w4] = scanned;
    const std::size_t queries = unit.received().size();
    const uint8_t programChange[] = { 0xC0, 3 };
    EXPECT_EQ (w4.send (programChange, 2), -1) << "never opened";

    ASSERT_TRUE (openOffMessageThread (w4));
    EXPECT_EQ (w4.send (programChange, 2), 2);
    ASSERT_TRUE (unit.waitForHandled (queries + 1));
    rig.ports.unplug (unit);
    unit.disconnect();
    EXPECT_EQ (w4.send (programChange, 2), -1) << "after the unit was pulled out";
    w4.close();
    EXPECT_EQ (w4.send (programChange, 2), -1) << "after closing";
    EXPECT_EQ (unit.received().size(), queries + 1);
}

TEST (QMUsbMidiW4, SelectsAPresetByProgramChange)
{
    ScannedUnit scanned;
    auto& [unit, rig, w4] = scanned;
    const std::size_t queries = unit.received().size();
    ASSERT_TRUE (openOffMessageThread (w4));
    w4.selectPreset (2, 3);
    ASSERT_TRUE (unit.waitForHandled (queries + 1));
    EXPECT_EQ (unit.received().back(), (Bytes { 0xC0, 0x11 }));
    EXPECT_EQ (unit.withState ([] (FakeUnitState& s) { return std::pair { int (s.slotModel), int (s.slotType) }; }),
               (std::pair { 2, 3 }));
}

TEST (QMUsbMidiW4, UploadsAListReportingItsProgress)
{
    struct Case
    {
        const char* label;
        int entries;
        int failingEntry; // 0: none
        std::vector<int> progress;
        bool result;
    };
    const Case cases[] = {
        { "25 presets", 25, 0, {}, true },
        { "3 presets", 3, 0, { 33, 66, 100, 100 }, true },
        { "7 presets", 7, 0, { 14, 28, 42, 57, 71, 85, 100, 100 }, true },
        { "the third of 25 fails", 25, 3, { 4, 8, -1 }, false },
        { "an empty list", 0, 0, {}, true },
    };
    AmpFolders amps;
    HwPresetBuffer record;
    ASSERT_TRUE (packPresetRecord (record, kAmpData, kAmpMeta, kAmpTemplate));
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        ScannedUnit scanned;
        auto& [unit, rig, w4] = scanned;
        ASSERT_TRUE (openOffMessageThread (w4));
        if (c.failingEntry > 0)
            unit.injectFault (Fault::dropReply, c.failingEntry - 1); // one acknowledgement per preset

        std::vector<int> progress;
        EXPECT_EQ (w4.uploadPresets (amps.entries (c.entries), [&] (int percent) { progress.push_back (percent); }),
                   c.result);
        if (c.entries == 25 && c.failingEntry == 0)
        {
            std::vector<int> expected;
            for (int done = 1; done <= 25; ++done)
                expected.push_back (done * 4);
            expected.push_back (100);
            EXPECT_EQ (progress, expected);
        }
        else
            EXPECT_EQ (progress, c.progress);

        const int sent = c.failingEntry > 0 ? c.failingEntry : c.entries;
        for (int i = 0; i < 25; ++i)
            EXPECT_EQ (presetLength (unit, i), i < sent ? int (record.length) : 0) << "position " << i;
    }
}
