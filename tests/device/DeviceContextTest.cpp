// The device context against the fake unit: what a sync reads into the cache and the status it
// ends in, wherever the unit stops answering; the status event; and the cache's own edits.

#include "FirmwareImage.h"
#include "support/ContextRig.h"

#include <gtest/gtest.h>

using namespace qm::device;
using namespace qm::device::testing;

namespace
{
const std::vector<CustomCCEntry> kUnitCC { { 2, 7, 40 }, { 0, 11, 41 } };
const std::vector<CustomPCEntry> kUnitPC { { 0, 9, 2, 4 }, { 2, 3, 0, 1 } };
const std::vector<CustomSwitchKnobEntry> kUnitSwitchKnob { { 1, 2, 16, 3 }, { 5, 1, 4, 0 } };

/** The unit's presets: position i holds the amp "p<i>". */
void seedUnit (FakeUnit& unit)
{
    unit.withState ([] (FakeUnitState& s) {
        for (int i = 0; i < FakeUnitState::kPresetCount; ++i)
            s.presets[std::size_t (i)] = ampRecord ("p" + std::to_string (i));
        s.ccTable = kUnitCC;
        s.pcTable = kUnitPC;
        s.switchKnobTable = kUnitSwitchKnob;
        s.serialNumber = "ZH4-2026-0042";
    });
}

std::vector<std::string> presetNames (const DeviceContext& context)
{
    std::vector<std::string> names;
    for (const auto& preset : context.getPresets())
        names.push_back (preset["meta"]["displayName"].asString());
    return names;
}

std::vector<std::string> namesOf (std::initializer_list<int> indexes)
{
    std::vector<std::string> names;
    for (const int i : indexes)
        names.push_back ("p" + std::to_string (i));
    return names;
}

bool isZero (const FirmwareInfo& info)
{
    for (const auto b : info.bytes)
        if (b != 0)
            return false;
    return true;
}
} // namespace

TEST (DeviceContextSync, ReadsTheWholeUnitIntoTheCache)
{
    ContextRig rig;
    seedUnit (rig.unit);
    EXPECT_EQ (rig.context->getStatus(), DeviceStatus::kIdle);
    rig.context->sync();

    EXPECT_EQ (rig.context->getStatus(), DeviceStatus::kConnected);
    EXPECT_EQ (rig.recorder.take(), (std::vector<int32_t> { DeviceStatus::kSyncing, DeviceStatus::kConnected }));
    const auto presets = rig.context->getPresets();
    ASSERT_EQ (presets.size(), 25u);
    for (int i = 0; i < 25; ++i)
    {
        SCOPED_TRACE (i);
        const HwPresetBuffer record = ampRecord ("p" + std::to_string (i));
        const Json::Value& preset = presets[std::size_t (i)];
        EXPECT_EQ (preset["data"], unpackPresetData (record));
        EXPECT_EQ (preset["meta"], unpackPresetMeta (record));
        EXPECT_EQ (preset["template"], unpackPresetTemplate (record));
        EXPECT_EQ (preset["icon"].asString(), "icon:cover_Red.png:p" + std::to_string (i));
        EXPECT_EQ (preset.size(), 4u);
    }
    EXPECT_EQ (rig.context->getCustomCC(), kUnitCC);
    EXPECT_EQ (rig.context->getCustomPC(), kUnitPC);
    EXPECT_EQ (rig.context->getCustomSwitchKnob(), kUnitSwitchKnob);
    EXPECT_TRUE (rig.context->isSwitchOn());
    EXPECT_EQ (rig.context->getSerialNumber(), "ZH4-2026-0042");
    EXPECT_EQ (formatFirmwareVersion (rig.context->getFirmwareInfo()), "25.28.31.34");
    EXPECT_EQ (rig.context->getFirmwareInfo().bytes, sampleFirmwareInfo().bytes);
    EXPECT_EQ (rig.unit.withState ([] (FakeUnitState& s) { return s.storedPositionCalls; }), 0)
        << "a unit on a stored preset stays there";

    rig.unit.withState ([] (FakeUnitState& s) {
        s.switches[10] = 0;
        s.presets[3] = HwPresetBuffer {};
    });
    rig.context->sync();
    EXPECT_FALSE (rig.context->isSwitchOn());
    const Json::Value empty = rig.context->getPreset (3);
    EXPECT_TRUE (empty["data"].isNull() && empty["meta"].isNull() && empty["template"].isNull())
        << "an empty position gives no documents";
    EXPECT_EQ (empty["icon"].asString(), "icon::");
    EXPECT_TRUE (rig.context->getCategories()[0]["amps"][3].isNull());
    EXPECT_TRUE (rig.context->getPreset (25).isNull());

    Json::Value uploaded (Json::objectValue);
    uploaded["meta"]["displayName"] = "uploaded";
    EXPECT_TRUE (rig.context->setPreset (24, uploaded));
    EXPECT_EQ (rig.context->getPreset (24), uploaded);
    EXPECT_EQ (presetNames (*rig.context)[23], "p23");
    EXPECT_FALSE (rig.context->setPreset (25, uploaded));
    EXPECT_FALSE (rig.context->setPreset (-1, uploaded));
    EXPECT_EQ (rig.context->getPresets().size(), 25u);
    EXPECT_EQ (rig.context->getPresets().size(), 25u) << "a second sync rebuilds the cache, it does not add to it";
    EXPECT_EQ (rig.context->getCustomCC(), kUnitCC);
}

TEST (DeviceContextSync, EndsWhereTheUnitStopsAnswering)
{
    // The sync's requests in order: firmware status, firmware record, 25 presets, the CC, PC and
    // switch/knob tables, the cabinet switch, the current slot, the serial number.
    struct Case
    {
        const char* label;
        int silentRequest;
        int32_t status;
        std::size_t presets;
        int tablesRead;
    };
    const Case cases[] = {
        { "firmware status", 0, DeviceStatus::kSyncFailed, 0, 0 },
        { "firmware record", 1, DeviceStatus::kSyncFailed, 0, 0 },
        { "first preset", 2, DeviceStatus::kSyncFailed, 0, 0 },
        { "eighth preset", 9, DeviceStatus::kSyncFailed, 7, 0 },
        { "last preset", 26, DeviceStatus::kSyncFailed, 24, 0 },
        { "CC table", 27, DeviceStatus::kSyncFailed, 25, 0 },
        { "PC table", 28, DeviceStatus::kSyncFailed, 25, 1 },
        { "switch/knob table", 29, DeviceStatus::kSyncFailed, 25, 2 },
        { "cabinet switch", 30, DeviceStatus::kConnected, 25, 3 },
        { "current slot", 31, DeviceStatus::kConnected, 25, 3 },
        { "serial number", 32, DeviceStatus::kSyncFailed, 25, 3 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        ContextRig rig;
        seedUnit (rig.unit);
        rig.unit.injectFault (Fault::dropReply, c.silentRequest);
        rig.context->sync();
        EXPECT_EQ (rig.context->getStatus(), c.status);
        EXPECT_EQ (rig.recorder.take(), (std::vector<int32_t> { DeviceStatus::kSyncing, c.status }));
        EXPECT_EQ (rig.context->getPresets().size(), c.presets);
        EXPECT_EQ (rig.context->getCustomCC().size(), c.tablesRead >= 1 ? kUnitCC.size() : 0u);
        EXPECT_EQ (rig.context->getCustomPC().size(), c.tablesRead >= 2 ? kUnitPC.size() : 0u);
        EXPECT_EQ (rig.context->getCustomSwitchKnob().size(), c.tablesRead >= 3 ? kUnitSwitchKnob.size() : 0u);
        EXPECT_EQ (isZero (rig.context->getFirmwareInfo()), c.silentRequest <= 1);
        if (c.silentRequest == 30)
        {
            EXPECT_FALSE (rig.context->isSwitchOn()) << "an unread switch counts as off";
        }
        EXPECT_EQ (rig.context->getSerialNumber(), c.status == DeviceStatus::kConnected ? "ZH4-2026-0042" : "");
    }
}

TEST (DeviceContextSync, StopsAtAUnitInItsBootloader)
{
    ContextRig rig;
    seedUnit (rig.unit);
    rig.context->sync();
    ASSERT_EQ (rig.context->getStatus(), DeviceStatus::kConnected);
    rig.recorder.take();

    rig.unit.withState ([] (FakeUnitState& s) { s.firmwareStatus = firmware::kStatusBootloader; });
    rig.context->sync();
    EXPECT_EQ (rig.context->getStatus(), DeviceStatus::kBootloader);
    EXPECT_EQ (rig.recorder.take(), (std::vector<int32_t> { DeviceStatus::kSyncing, DeviceStatus::kBootloader }));
    EXPECT_TRUE (isZero (rig.context->getFirmwareInfo()));
    EXPECT_TRUE (rig.context->getPresets().empty());
    EXPECT_TRUE (rig.context->getCustomCC().empty());
    EXPECT_TRUE (rig.context->getCustomPC().empty());
    EXPECT_TRUE (rig.context->getCustomSwitchKnob().empty());
}

TEST (DeviceContextSync, SendsAUnitOnTheEditedAmpBackToItsPresets)
{
    ContextRig rig;
    seedUnit (rig.unit);
    rig.unit.withState ([] (FakeUnitState& s) {
        s.slotType = 2;
        s.slotModel = 7;
    });
    rig.context->sync();
    EXPECT_EQ (rig.unit.withState ([] (FakeUnitState& s) { return s.storedPositionCalls; }), 1);
    EXPECT_EQ (rig.context->getStatus(), DeviceStatus::kConnected);
}

TEST (DeviceContext, RaisesTheStatusEventOncePerChangeAndNotDuringAFirmwareUpdate)
{
    auto events = std::make_shared<DeviceEvents>();
    StatusRecorder recorder;
    recorder.install (*events);
    auto context = DeviceContext::make (events);
    context->setStatus (DeviceStatus::kConnected);
    context->setStatus (DeviceStatus::kConnected);
    EXPECT_EQ (recorder.take(), (std::vector<int32_t> { DeviceStatus::kConnected }));

    events->setFirmwareUpdateRunning (true);
    context->setStatus (DeviceStatus::kIdle);
    EXPECT_TRUE (recorder.take().empty());
    EXPECT_EQ (context->getStatus(), DeviceStatus::kIdle);
    events->setFirmwareUpdateRunning (false);

    context->disconnect();
    EXPECT_EQ (context->getStatus(), DeviceStatus::kEjected);
    EXPECT_EQ (recorder.take(), (std::vector<int32_t> { DeviceStatus::kEjected }));

    events->setStatusCallback ({});
    context->setStatus (DeviceStatus::kSyncing);
    EXPECT_EQ (context->getStatus(), DeviceStatus::kSyncing) << "no callback, no harm";
}

TEST (DeviceContext, DisconnectClosesTheUnit)
{
    ContextRig rig;
    ASSERT_EQ (rig.unit.openInputs(), 1);
    rig.context->disconnect();
    EXPECT_EQ (rig.unit.openInputs(), 0);
    EXPECT_EQ (rig.context->getStatus(), DeviceStatus::kEjected);
}

TEST (DeviceContext, MovesAPresetWithinItsType)
{
    struct Case
    {
        const char* label;
        int type, from, to;
        std::vector<std::string> typeOne;
    };
    const Case cases[] = {
        { "type 1 from model 0 to 3", 1, 0, 3, namesOf ({ 6, 7, 8, 5, 9 }) },
        { "type 1 from model 3 to 0", 1, 3, 0, namesOf ({ 8, 5, 6, 7, 9 }) },
        { "onto itself", 1, 2, 2, namesOf ({ 5, 6, 7, 8, 9 }) },
        { "another type leaves type 1", 4, 4, 0, namesOf ({ 5, 6, 7, 8, 9 }) },
        { "a model outside the type", 1, 0, 5, namesOf ({ 5, 6, 7, 8, 9 }) },
        { "a type outside the unit", 5, 0, 1, namesOf ({ 5, 6, 7, 8, 9 }) },
    };
    ContextRig rig;
    seedUnit (rig.unit);
    rig.context->sync();
    ASSERT_EQ (rig.context->getStatus(), DeviceStatus::kConnected);
    const auto synced = presetNames (*rig.context);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        auto context = DeviceContext::make (rig.events);
        context->setDevice (rig.context->getDevice());
        context->sync();
        context->movePreset (c.type, c.from, c.to);
        const auto names = presetNames (*context);
        ASSERT_EQ (names.size(), 25u);
        EXPECT_EQ (std::vector<std::string> (names.begin() + 5, names.begin() + 10), c.typeOne);
        for (int i = 0; i < 25; ++i)
            if (i / 5 != c.type)
            {
                EXPECT_EQ (names[std::size_t (i)], synced[std::size_t (i)]) << "other types stay";
            }
    }
    // The reverse move restores the order.
    rig.context->movePreset (1, 0, 3);
    rig.context->movePreset (1, 3, 0);
    EXPECT_EQ (presetNames (*rig.context), synced);

    auto empty = DeviceContext::make (rig.events);
    empty->movePreset (1, 0, 3);
    EXPECT_TRUE (empty->getPresets().empty()) << "nothing to move";
}

TEST (DeviceContext, SettersKeepTheCachedTablesInStep)
{
    ContextRig rig;
    seedUnit (rig.unit);
    rig.context->sync();
    ASSERT_EQ (rig.context->getStatus(), DeviceStatus::kConnected);

    // The same position gets a new program; the kind stays.
    rig.context->setCustomPC ({ 2, 17, 2, 4 });
    rig.context->setCustomPC ({ 2, 30, 4, 4 });
    EXPECT_EQ (rig.context->getCustomPC(),
               (std::vector<CustomPCEntry> { { 0, 17, 2, 4 }, { 2, 3, 0, 1 }, { 2, 30, 4, 4 } }));

    // The same control gets a new controller number; the kind stays.
    rig.context->setCustomCC ({ 2, 90, 41 });
    rig.context->setCustomCC ({ 2, 7, 42 });
    EXPECT_EQ (rig.context->getCustomCC(), (std::vector<CustomCCEntry> { { 2, 7, 40 }, { 0, 90, 41 }, { 2, 7, 42 } }));

    // The same custom id gets the whole new assignment.
    rig.context->setCustomSwitchKnob ({ 5, 3, 8, 2 });
    rig.context->setCustomSwitchKnob ({ 6, 1, 0, 0 });
    EXPECT_EQ (rig.context->getCustomSwitchKnob(),
               (std::vector<CustomSwitchKnobEntry> { { 1, 2, 16, 3 }, { 5, 3, 8, 2 }, { 6, 1, 0, 0 } }));
}

TEST (DeviceContext, ListsTheFiveCategoriesWithTheirAmps)
{
    ContextRig rig;
    seedUnit (rig.unit);
    rig.context->sync();
    const Json::Value categories = rig.context->getCategories();
    ASSERT_EQ (categories.size(), 5u);
    const char* const names[] = { "Clean", "Glassy", "Blues", "Crunch", "Metal" };
    for (int type = 0; type < 5; ++type)
    {
        SCOPED_TRACE (names[type]);
        const Json::Value& category = categories[type];
        EXPECT_EQ (category["category"].asString(), names[type]);
        EXPECT_EQ (category["description"].asString().rfind ("ZUNT Head " + std::string (names[type]) + " Type with ", 0), 0u);
        EXPECT_EQ (category["sortOrder"].asInt(), type);
        ASSERT_EQ (category["amps"].size(), 5u);
        for (int model = 0; model < 5; ++model)
            EXPECT_EQ (category["amps"][model]["displayName"].asString(), "p" + std::to_string (type * 5 + model));
    }

    const Json::Value none = DeviceContext::make (rig.events)->getCategories();
    ASSERT_EQ (none.size(), 5u);
    EXPECT_TRUE (none[0]["amps"][0].isNull()) << "without presets each amp is null";
}
