// The editor mirroring the fake unit: the unit's knobs, switches and program changes reach the
// current amp's models and the page without going back to the unit; the program's block changes
// reach the unit and, unless the page made them, the page.

#include "UnitEditorRig.h"

#include "ChangeOrigin.h"
#include "QMVariant.h"

#include <gtest/gtest.h>

#include <functional>

namespace unitlinktest
{
namespace
{
    const std::string kGlassyPath = R"([{"id":"zunt.glassypreamp"},{"id":"zunt.glassypoweramp"},{"id":"zunt.cab"}])";
    const std::string kCrunchPath = R"([{"id":"zunt.crunchpreamp"},{"id":"zunt.crunchpoweramp"},{"id":"zunt.cab"}])";

    /** A unit message and the block parameter it must leave behind ("isActive" as index -1). */
    struct UnitMoveCase
    {
        const char* label;
        const std::string* path;
        std::function<void (FakeUnit&)> send;
        const char* blockId;
        int parameterIndex;
        float expected;
    };

    void sendCC (FakeUnit& unit, int controller, int value) { unit.sendControlChange (0, controller, value); }
} // namespace

TEST (UnitMirror, UnitMessagesMoveTheModelAndThePageButNothingGoesBackToTheUnit)
{
    // Expected values worked by hand: 15/127 < 1/8 switches the glassy preamp's 5 on; the crunch
    // preamp's 7 takes thirds (48/127 is past 3/8, 80/127 past 5/8), then its stops 0, .35, .5, .65, 1.
    const UnitMoveCase cases[] = {
        { "glassy switch, value 15", &kGlassyPath, [] (FakeUnit& u) { sendCC (u, kControllerOnCode2, 15); },
          "zunt.glassypreamp", 5, 1.0f },
        { "glassy switch, value 16", &kGlassyPath, [] (FakeUnit& u) { sendCC (u, kControllerOnCode2, 16); },
          "zunt.glassypreamp", 5, 0.0f },
        { "crunch thirds, 47", &kCrunchPath, [] (FakeUnit& u) { sendCC (u, kControllerOnCode2, 47); },
          "zunt.crunchpreamp", 7, 0.0f },
        { "crunch thirds, 48", &kCrunchPath, [] (FakeUnit& u) { sendCC (u, kControllerOnCode2, 48); },
          "zunt.crunchpreamp", 7, 0.5f },
        { "crunch thirds, 80", &kCrunchPath, [] (FakeUnit& u) { sendCC (u, kControllerOnCode2, 80); },
          "zunt.crunchpreamp", 7, 1.0f },
        { "power-amp switch, inverted", &kGlassyPath, [] (FakeUnit& u) { u.sendNotification (64, 14, 1); },
          "zunt.glassypoweramp", 7, 0.0f },
        { "cabinet switch off", &kGlassyPath, [] (FakeUnit& u) { u.sendNotification (64, 10, 0); }, "zunt.cab", -1,
          0.0f },
    };
    UnitEditorRig rig;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        rig.loadBlocks (*c.path);
        BlockModel& block = rig.block (c.blockId);
        if (c.parameterIndex >= 0)
            block.setParam (c.parameterIndex, 0.3f, nullptr);
        else
            block.set ("isActive", makeVariant (true), nullptr);
        rig.clearUnitRecords();
        rig.scripts();

        rig.fromUnit (c.send);

        const std::vector<std::string> scripts = rig.scripts();
        if (c.parameterIndex >= 0)
        {
            EXPECT_FLOAT_EQ (block.getParam (c.parameterIndex), c.expected);
            const auto events = eventsNamed (scripts, "Remote.ParamChanged");
            ASSERT_EQ (events.size(), 1u);
            EXPECT_EQ (events[0]["block_id"].asString(), c.blockId);
            EXPECT_EQ (events[0]["param_index"].asInt(), c.parameterIndex);
            EXPECT_FLOAT_EQ (events[0]["value"].asFloat(), c.expected);
        }
        else
        {
            EXPECT_FALSE (block.isActive());
            EXPECT_FALSE (rig.contextRig.context->isSwitchOn());
            const auto events = eventsNamed (scripts, "Remote.ActiveChanged");
            ASSERT_EQ (events.size(), 1u);
            EXPECT_EQ (events[0].asString(), c.blockId);
        }
        EXPECT_TRUE (rig.unitParameters().empty());
        EXPECT_TRUE (rig.unitBlockStates().empty());
    }
}

TEST (UnitMirror, UnitMessagesWithoutTargetOrWhileOffChangeNothing)
{
    UnitEditorRig rig;
    rig.loadBlocks (kGlassyPath);
    rig.amp().store ("type", makeVariant (int32_t (0)));
    rig.amp().store ("model", makeVariant (int32_t (0)));
    const std::string before = rig.sigPath().serializeToJson().toStyledString();

    rig.fromUnit ([] (FakeUnit& u) { sendCC (u, kUnassignedController, 100); });
    rig.fromUnit ([] (FakeUnit& u) { u.sendNotification (64, 99, 1); });
    rig.fromUnit ([] (FakeUnit& u) { u.sendProgramChange (0, 9); });
    EXPECT_TRUE (rig.scripts().empty());

    // Switched off by the page, the unit's messages are dropped before they reach the worker.
    rig.side().setUnitMessagesEnabled (false);
    const std::size_t delivered = rig.unit().delivered();
    rig.unit().sendProgramChange (0, kProgramOnType1Model2);
    ASSERT_TRUE (rig.unit().waitForDelivered (delivered + 1));
    rig.side().setUnitMessagesEnabled (true);
    rig.fromUnit ([] (FakeUnit& u) { sendCC (u, kUnassignedController, 1); });
    EXPECT_TRUE (eventsNamed (rig.scripts(), "Remote.PresetChanged").empty());
    EXPECT_EQ (rig.sigPath().serializeToJson().toStyledString(), before);
}

TEST (UnitMirror, ProgramChangeTellsThePageOnlyWhenTheSlotDiffers)
{
    UnitEditorRig rig;
    rig.amp().store ("type", makeVariant (int32_t (0)));
    rig.amp().store ("model", makeVariant (int32_t (2)));
    rig.scripts();
    rig.fromUnit ([] (FakeUnit& u) { u.sendProgramChange (0, kProgramOnType1Model2); });
    const std::vector<std::string> scripts = rig.scripts();
    const auto events = eventsNamed (scripts, "Remote.PresetChanged");
    ASSERT_EQ (events.size(), 1u);
    EXPECT_EQ (events[0]["type"].asInt(), 1);
    EXPECT_EQ (events[0]["model"].asInt(), 2);
    ASSERT_EQ (scripts.size(), 2u);
    EXPECT_EQ (scripts[1], "Native.onRiffhavenPostMessage({'type':'PreviewStopped'})");

    rig.amp().store ("type", makeVariant (int32_t (1)));
    rig.fromUnit ([] (FakeUnit& u) { u.sendProgramChange (0, kProgramOnType1Model2); });
    EXPECT_TRUE (rig.scripts().empty());
}

/** A block change made in the program: who made it, and what the unit and the page must hear. */
struct ProgramChangeCase
{
    const char* label;
    std::function<void*()> sender;
    bool uploaded;
    bool told;
};

TEST (UnitMirror, ProgramChangesReachTheUnitAndThePageByTheirOrigin)
{
    static uint8_t lookalike = ChangeOrigin::kPageBit | ChangeOrigin::kUnitBit; // not a shared value
    const ProgramChangeCase cases[] = {
        { "made by the page", [] { return ChangeOrigin::fromPage(); }, true, false },
        { "came from the unit", [] { return ChangeOrigin::fromUnit(); }, false, true },
        { "no sender", [] { return static_cast<void*> (nullptr); }, true, true },
        { "a byte that only looks like an origin", [] { return static_cast<void*> (&lookalike); }, true, true },
    };
    UnitEditorRig rig;
    rig.loadBlocks (kGlassyPath);
    BlockModel& preamp = rig.block ("zunt.glassypreamp");
    BlockModel& cab = rig.block ("zunt.cab");
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        rig.clearUnitRecords();
        rig.scripts();
        preamp.setParam (3, 0.625f, c.sender());
        cab.set ("isActive", makeVariant (false), c.sender());

        const auto parameters = rig.unitParameters();
        const auto states = rig.unitBlockStates();
        if (c.uploaded)
        {
            ASSERT_EQ (parameters.size(), 1u);
            EXPECT_EQ (parameters.begin()->first, std::make_pair (2, 3)); // the glassy preamp is code 2
            EXPECT_FLOAT_EQ (parameters.begin()->second, 0.625f);
            ASSERT_EQ (states.size(), 1u);
            EXPECT_EQ (states.begin()->first, 14); // the cab is code 14
            EXPECT_EQ (states.begin()->second, 0);
        }
        else
        {
            EXPECT_TRUE (parameters.empty());
            EXPECT_TRUE (states.empty());
        }
        const std::vector<std::string> scripts = rig.scripts();
        EXPECT_EQ (eventsNamed (scripts, "Remote.ParamChanged").size(), c.told ? 1u : 0u);
        EXPECT_EQ (eventsNamed (scripts, "Remote.ActiveChanged").size(), c.told ? 1u : 0u);
    }
}

TEST (UnitMirror, ABlockTheUnitLacksIsToldToThePageAndNotSent)
{
    UnitEditorRig rig;
    rig.loadBlocks (R"([{"id":"zunt.glassypreamp"},{"id":"LIVE.Delay"}])");
    BlockModel& delay = rig.block ("LIVE.Delay");
    delay.setParam (0, 0.5f, nullptr);
    EXPECT_EQ (eventsNamed (rig.scripts(), "Remote.ParamChanged").size(), 1u);
    EXPECT_TRUE (rig.unitParameters().empty());
}

TEST (UnitMirror, ActiveChangedCarriesTheIdAsAScriptString)
{
    UnitEditorRig rig;
    rig.loadBlocks (kGlassyPath);
    BlockModel& cab = rig.block ("zunt.cab");
    EditorUnitSide::setBlockActiveFromUnit (cab, false);
    cab.store ("id", makeVariant ("zunt.cab');alert(1);//"));
    EditorUnitSide::setBlockActiveFromUnit (cab, true);
    const std::vector<std::string> scripts = rig.scripts();
    ASSERT_EQ (scripts.size(), 2u);
    EXPECT_EQ (scripts[0], "Native.onNativeNotify('Remote.ActiveChanged','zunt.cab')");
    EXPECT_EQ (scripts[1], "Native.onNativeNotify('Remote.ActiveChanged','zunt.cab\\u0027);alert(1);//')");
    EXPECT_TRUE (rig.unitBlockStates().empty());
}

TEST (UnitMirror, CabStateFollowsTheUnitsSwitch)
{
    UnitEditorRig rig;
    rig.loadBlocks (kGlassyPath);
    BlockModel& cab = rig.block ("zunt.cab");
    for (const bool on : { false, true })
    {
        rig.contextRig.context->setSwitchOn (on);
        rig.side().syncCabStateFromDevice (rig.sigPath());
        EXPECT_EQ (cab.isActive(), on);
    }
    EXPECT_EQ (eventsNamed (rig.scripts(), "Remote.ActiveChanged").size(), 2u);
    EXPECT_TRUE (rig.unitBlockStates().empty());

    // Without a connected unit the cab keeps its state.
    rig.access->present = false;
    rig.contextRig.context->setSwitchOn (false);
    rig.side().syncCabStateFromDevice (rig.sigPath());
    EXPECT_TRUE (cab.isActive());
}

TEST (UnitMirror, ConnectionEventsReachThePage)
{
    UnitEditorRig rig;
    EXPECT_EQ (rig.access->connectChecks, 1);
    // The sync in the rig went through statuses 1 and 3.
    const std::vector<std::string> all = rig.view->takeScripts();
    EXPECT_EQ (eventsNamed (all, "Remote.ConnectStatusChanged").size(), 2u);

    rig.scripts();
    rig.contextRig.events->notifyDisconnect (rig.contextRig.context);
    const auto gone = eventsNamed (rig.scripts(), "Remote.AbnormallyDisconnect");
    ASSERT_EQ (gone.size(), 1u);
    EXPECT_EQ (gone[0].asString(), "0123456789abcdef");
}

TEST (UnitMirror, BlockExchangeNamesUnknownTypesAsCodeZero)
{
    UnitEditorRig rig;
    rig.unit().withState ([] (FakeUnitState& s) {
        s.blockOrder = { 0, 4, 8, 12, 16 };
        return 0;
    });
    EXPECT_TRUE (EditorUnitSide::runBlockExchange ({ "zunt.eq1", "zunt.tonestack", rig.contextRig.context }));
    EXPECT_TRUE (EditorUnitSide::runBlockExchange ({ "zunt.poweramp", "LIVE.Delay", rig.contextRig.context }));
    EXPECT_EQ (rig.unit().withState ([] (FakeUnitState& s) { return s.blockOrder; }),
               (std::vector<int> { 0, 12, 0, 12, 16 }));
}

TEST (UnitMirror, AfterTheEditorGoesTheUnitsEventsAndMessagesReachNothing)
{
    UnitEditorRig rig;
    rig.loadBlocks (kGlassyPath);
    rig.editor.reset();
    // A status change, a vanished unit and a unit message after the editor went: no callback of
    // it runs (the sanitizer build would see a freed editor).
    rig.contextRig.context->setStatus (DeviceStatus::kConnected);
    rig.contextRig.events->notifyDisconnect (rig.contextRig.context);
    rig.unit().sendControlChange (0, kControllerOnCode2, 10);
    // The block listeners went with it: a change of the processor's amp is no longer sent.
    rig.clearUnitRecords();
    rig.block ("zunt.glassypreamp").setParam (3, 0.75f, nullptr);
    EXPECT_TRUE (rig.unitParameters().empty());
}
} // namespace unitlinktest
