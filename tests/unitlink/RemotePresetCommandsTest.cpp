// The page's commands for the unit's cached presets, on the fake unit whose slot i holds "p<i>".

#include "UnitEditorRig.h"

#include <gtest/gtest.h>

namespace unitlinktest
{
namespace
{
    std::string slotArgument (int model, int type, const std::string& more = "")
    {
        return R"({"model":)" + std::to_string (model) + R"(,"type":)" + std::to_string (type) + more + "}";
    }
} // namespace

TEST (RemotePresetCommands, WithoutAUnitOrOutsideTheSlotsNothingIsReadOrSent)
{
    struct Case
    {
        const char* command;
        const char* reply;
    };
    const Case cases[] = {
        { "Remote.LoadPreset", "false" }, { "Remote.SavePreset", "false" },  { "Remote.PanelOfAmp", "null" },
        { "Remote.DataUrlOfAmpIcon", "null" }, { "Remote.NameOfAmp", "null" }, { "Remote.RenamePreset", "false" },
    };
    const std::string slots[] = { "none", slotArgument (5, 0), slotArgument (0, 5), slotArgument (-1, 0),
                                  slotArgument (0, -1) };
    UnitEditorRig rig;
    const std::string ampBefore = rig.amp().getString ("ampId");
    for (const std::string& slot : slots)
        for (const auto& c : cases)
        {
            SCOPED_TRACE (std::string (c.command) + " " + slot);
            rig.access->present = slot != "none";
            Json::Value expected;
            Json::Reader().parse (c.reply, expected);
            EXPECT_EQ (rig.call (c.command, slot == "none" ? slotArgument (1, 1) : slot), expected);
        }
    rig.access->present = false;
    EXPECT_TRUE (rig.call ("Remote.GetCategories").isNull());
    EXPECT_TRUE (rig.call ("Remote.ReorderPreset", R"({"type":1,"from_model":3,"to_model":1})").isNull());
    rig.access->present = true;
    rig.call ("Remote.ReorderPreset", R"({"type":1,"from_model":3,"to_model":5})");
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ (rig.unitPresetName (i), "p" + std::to_string (i));
    EXPECT_EQ (rig.amp().getString ("ampId"), ampBefore);
    EXPECT_EQ (rig.unit().withState ([] (FakeUnitState& s) { return int (s.slotType * 5 + s.slotModel); }), 0);
}

TEST (RemotePresetCommands, ReorderMovesOneSlotAndShiftsTheOnesBetween)
{
    UnitEditorRig rig;
    EXPECT_TRUE (rig.call ("Remote.ReorderPreset", R"({"type":1,"from_model":3,"to_model":1})").isNull());
    const char* expected[] = { "p5", "p8", "p6", "p7", "p9" };
    for (int model = 0; model < 5; ++model)
    {
        SCOPED_TRACE (model);
        EXPECT_EQ (rig.call ("Remote.NameOfAmp", slotArgument (model, 1)).asString(), expected[model]);
        EXPECT_EQ (rig.unitPresetName (5 + model), expected[model]);
    }
    EXPECT_EQ (rig.unitPresetName (4), "p4");
    EXPECT_EQ (rig.unitPresetName (10), "p10");

    EXPECT_TRUE (rig.call ("Remote.ReorderPreset", R"({"type":1,"from_model":2,"to_model":2})").isNull());
    EXPECT_EQ (rig.call ("Remote.NameOfAmp", slotArgument (2, 1)).asString(), "p6");
}

TEST (RemotePresetCommands, LoadRenameAndReadOneSlot)
{
    UnitEditorRig rig;
    EXPECT_EQ (rig.call ("Remote.LoadPreset", slotArgument (2, 1, R"(,"notify_device":false)")), Json::Value (true));
    EXPECT_TRUE (rig.amp().getBool ("is_remote"));
    EXPECT_EQ (rig.amp().getInt ("model"), 2);
    EXPECT_EQ (rig.amp().getInt ("type"), 1);
    EXPECT_EQ (rig.unit().withState ([] (FakeUnitState& s) { return int (s.slotType * 5 + s.slotModel); }), 0);

    EXPECT_EQ (rig.call ("Remote.LoadPreset", slotArgument (2, 1)), Json::Value (true));
    rig.settleUnit();
    EXPECT_EQ (rig.unit().withState ([] (FakeUnitState& s) { return int (s.slotType * 5 + s.slotModel); }), 7);

    EXPECT_EQ (rig.call ("Remote.RenamePreset", slotArgument (4, 2, R"(,"name":"Lead 'quoted'")")), Json::Value (true));
    EXPECT_EQ (rig.call ("Remote.NameOfAmp", slotArgument (4, 2)).asString(), "Lead 'quoted'");
    EXPECT_EQ (rig.unitPresetName (14), "Lead 'quoted'");

    EXPECT_EQ (rig.call ("Remote.DataUrlOfAmpIcon", slotArgument (0, 3)).asString(), "icon:cover_Red.png:p15");
    EXPECT_EQ (rig.call ("Remote.PanelOfAmp", slotArgument (0, 3))["cover"].asString(), "cover_Red.png");
    const Json::Value categories = rig.call ("Remote.GetCategories");
    ASSERT_TRUE (categories.isArray());
    EXPECT_EQ (categories.size(), 5u);
}

TEST (RemotePresetCommands, SaveWritesTheCurrentAmpIntoTheSlotAndUploadsIt)
{
    UnitEditorRig rig;
    EXPECT_EQ (rig.call ("Remote.SavePreset", slotArgument (3, 4, R"(,"name":"Mine","iconData":"QUJD")")),
               Json::Value (true));
    const auto result = rig.awaitEvent ("Remote.SavePresetResult");
    ASSERT_EQ (result.size(), 1u);
    EXPECT_EQ (result[0], Json::Value (true));
    EXPECT_EQ (rig.call ("Remote.NameOfAmp", slotArgument (3, 4)).asString(), "Mine");
    EXPECT_EQ (rig.call ("Remote.DataUrlOfAmpIcon", slotArgument (3, 4)).asString(), "data:image/png;base64,QUJD");
    EXPECT_EQ (rig.unitPresetName (23), "Mine");
    EXPECT_EQ (rig.unitPresetName (22), "p22");
}
} // namespace unitlinktest
