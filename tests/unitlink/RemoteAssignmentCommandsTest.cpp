// The page's commands for the unit's assignment tables and its own blocks, on the fake unit.

#include "UnitEditorRig.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace unitlinktest
{
// Page commands are called through the rig, and their JSON replies are compared with what the fake
// unit then holds. Without a unit, the commands must answer from fixed defaults and send nothing.
// With one, a table update has to show both in the list the page reads back and in the unit's own
// table. The last test does the same for block parameters, on/off switches and the block order.
// Each test builds its own rig, so no state passes between them.
TEST (RemoteAssignmentCommands, WithoutAUnitListsAreEmptyAndNothingIsSent)
{
    // Commands that read give an empty array and commands that change something give false, so the
    // page can tell a refusal from an empty list only by the command it called.
    const std::pair<const char*, const char*> cases[] = {
        { "Remote.GetDeviceMIDICCSettings", "[]" },
        { "Remote.UpdateDeviceMIDICCSettings", "false" },
        { "Remote.GetDeviceMIDIPCSettings", "[]" },
        { "Remote.UpdateDeviceMIDIPCSettings", "false" },
        { "Remote.GetDeviceCustomSwitches", "[]" },
        { "Remote.SetDeviceCustomSwitch", "false" },
        { "Remote.GetParameters", "[]" },
        { "Remote.SetParameter", "false" },
        { "Remote.ExchangeBlock", "false" },
    };
    UnitEditorRig rig;
    rig.access->present = false;
    // Taken before the calls and compared after the loop, so a message sent by any one of the
    // commands fails the test.
    const std::size_t received = rig.settledReceivedCount();
    for (const auto& [command, reply] : cases)
    {
        SCOPED_TRACE (command);
        Json::Value expected;
        Json::Reader().parse (reply, expected);
        // One argument text serves all the commands, with fields that several of them read.
        EXPECT_EQ (rig.call (command, R"({"blockId":"w4.cab","pid":0,"value":1,"control_number":1,"knob":2})"), expected);
    }
    EXPECT_EQ (rig.settledReceivedCount(), received);
}

TEST (RemoteAssignmentCommands, TableUpdatesReachTheUnitAndTheCache)
{
    UnitEditorRig rig;
    // Controller 300 is sent as its low byte; knob 2 is already assigned to controller 20.
    EXPECT_EQ (rig.call ("Remote.UpdateDeviceMIDICCSettings", R"({"control_number":300,"knob":2})"), Json::Value (true));
    EXPECT_EQ (rig.call ("Remote.UpdateDeviceMIDICCSettings", R"({"control_number":9,"knob":7})"), Json::Value (true));
    Json::Value cc;
    // 300 is 256 + 44, so its low byte is 44. Knob 2 keeps its place in the list and only its
    // controller changes, knob 3 is untouched, and knob 7, which had no entry, is added at the
    // end.
    Json::Reader().parse (R"([{"control_number":44,"knob":2},{"control_number":21,"knob":3},{"control_number":9,"knob":7}])", cc);
    EXPECT_EQ (rig.call ("Remote.GetDeviceMIDICCSettings"), cc);
    // The lambda returns the table by value, so the checks work on a copy and not on the fake
    // unit's live state.
    const auto unitCC = rig.unit().withState ([] (FakeUnitState& s) { return s.ccTable; });
    CustomCCEntry sent;
    sent.kind = 2;
    sent.controlNumber = 44;
    sent.knob = 2;
    // The entry may stand anywhere in the unit's table; only its presence is checked.
    EXPECT_NE (std::find (unitCC.begin(), unitCC.end(), sent), unitCC.end());

    EXPECT_EQ (rig.call ("Remote.UpdateDeviceMIDIPCSettings", R"({"preset_number":12,"model":3,"type":4})"), Json::Value (true));
    // The new entry comes last, after the one that was already listed, and it is also the last in
    // the unit's table below.
    const Json::Value pc = rig.call ("Remote.GetDeviceMIDIPCSettings");
    ASSERT_EQ (pc.size(), 2u);
    EXPECT_EQ (pc[1]["preset_number"].asInt(), 12);
    EXPECT_EQ (pc[1]["model"].asInt(), 3);
    EXPECT_EQ (pc[1]["type"].asInt(), 4);
    const auto unitPC = rig.unit().withState ([] (FakeUnitState& s) { return s.pcTable; });
    ASSERT_FALSE (unitPC.empty());
    EXPECT_EQ (unitPC.back().kind, 2);
    EXPECT_EQ (unitPC.back().presetNumber, 12);
    EXPECT_EQ (unitPC.back().type, 4);
    EXPECT_EQ (unitPC.back().model, 3);

    EXPECT_EQ (rig.call ("Remote.SetDeviceCustomSwitch", R"({"custom_id":0,"dsp_block_id":"zunt.eq","dsp_param_index":2})"),
               Json::Value (true));
    // The page's "zunt.eq" with index 2 is stored on the unit as block code 5 with index 0.
    // Reading the list back below must undo this and give the page its own block name and index
    // again.
    const auto unitSwitches = rig.unit().withState ([] (FakeUnitState& s) { return s.switchKnobTable; });
    ASSERT_EQ (unitSwitches.size(), 1u);
    EXPECT_EQ (unitSwitches[0].actionType, 0);
    EXPECT_EQ (unitSwitches[0].dspBlockCode, 5); // "zunt.eq2"
    EXPECT_EQ (unitSwitches[0].dspParamIndex, 0);
    const Json::Value switches = rig.call ("Remote.GetDeviceCustomSwitches");
    ASSERT_EQ (switches.size(), 1u);
    EXPECT_EQ (switches[0]["dsp_block_id"].asString(), "zunt.eq");
    EXPECT_EQ (switches[0]["dsp_param_index"].asInt(), 2);
}

TEST (RemoteAssignmentCommands, BlockParametersAndSwitchesOfTheUnitsOwnBlocks)
{
    UnitEditorRig rig;
    // The keys are pairs of block code and parameter index. The lambda returns 0 only to give
    // withState a result.
    rig.unit().withState ([] (FakeUnitState& s) {
        s.parameters[{ 14, 0 }] = 0.25f;
        s.parameters[{ 14, 1 }] = 0.5f;
        s.blockOn[14] = 1;
        return 0;
    });
    // The reply lists the parameters in index order and then the on/off state. 0.25 and 0.5 are
    // exact in binary, so the float values compare equal to these doubles.
    Json::Value expected (Json::arrayValue);
    expected.append (0.25);
    expected.append (0.5);
    expected.append (1);
    EXPECT_EQ (rig.call ("Remote.GetParameters", R"({"blockId":"w4.cab"})"), expected);
    // An unknown block must be answered without asking the unit, hence the same count before and
    // after.
    const std::size_t received = rig.settledReceivedCount();
    EXPECT_EQ (rig.call ("Remote.GetParameters", R"({"blockId":"w4.unknown"})"), Json::Value (Json::arrayValue));
    EXPECT_EQ (rig.settledReceivedCount(), received);

    rig.clearUnitRecords();
    // The cab has parameters 0 and 1, so index 2 is its switch. The value 0.4 turns it on, which
    // rounding to the nearest whole number would not do; the 0 below turns it off.
    EXPECT_EQ (rig.call ("Remote.SetParameter", R"({"blockId":"w4.cab","pid":2,"value":0.4})"), Json::Value (true));
    EXPECT_EQ (rig.unitBlockStates()[14], 1);
    // "zunt.cab" and "w4.cab" reach the same block code, 14.
    EXPECT_EQ (rig.call ("Remote.SetParameter", R"({"blockId":"zunt.cab","pid":2,"value":0})"), Json::Value (true));
    EXPECT_EQ (rig.unitBlockStates()[14], 0);
    EXPECT_EQ (rig.call ("Remote.SetParameter", R"({"blockId":"zunt.cab","pid":1,"value":0.75})"), Json::Value (true));
    // The extra parentheses keep the comma in { 14, 1 } from splitting the macro's arguments.
    EXPECT_FLOAT_EQ ((rig.unitParameters()[{ 14, 1 }]), 0.75f);
    EXPECT_EQ (rig.call ("Remote.SetParameter", R"({"blockId":"zunt.nothing","pid":1,"value":0.75})"), Json::Value (false));

    EXPECT_EQ (rig.call ("Remote.ExchangeBlock", R"({"old_block":"zunt.eq1","new_block":"zunt.tonestack"})"), Json::Value (true));
    // The whole order is compared, so a change at another position fails too. Code 12 stands in it
    // twice, so a block may occur more than once.
    EXPECT_EQ (rig.unit().withState ([] (FakeUnitState& s) { return s.blockOrder; }), (std::vector<int> { 0, 12, 8, 12, 16 }));
}
} // namespace unitlinktest
