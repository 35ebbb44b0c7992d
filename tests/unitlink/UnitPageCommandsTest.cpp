// The page's amp and block commands with the fake unit connected: a loaded amp goes to the unit's
// play slot first, an exchanged block and a page knob reach the unit, the page's own change is not
// told back to it.

#include "UnitEditorRig.h"

#include "PresetRecordJson.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace unitlinktest
{
namespace
{
    const std::string kCrunchId = "5ED9D881-02B4-726C-259C-14D5DB15C008";
    const std::string kLoadCrunch = R"({"id":")" + kCrunchId + R"("})";
    constexpr int kPlaySlot = 25; // type 5, model 0

    int selectedSlot (FakeUnit& unit)
    {
        return unit.withState ([] (FakeUnitState& s) { return int (s.slotType * 5 + s.slotModel); });
    }
} // namespace

TEST (UnitPageCommands, LoadPresetUploadsAndSelectsThePlaySlotWhileTheUnitsMessagesAreHandled)
{
    UnitEditorRig rig;
    const std::string crunchName = rig.call ("AudioProcessorManager.NameOfAmp", kLoadCrunch).asString();
    ASSERT_FALSE (crunchName.empty());
    rig.contextRig.context->setSwitchOn (false);
    // The unit acknowledges the upload late: meanwhile the device lock must be free for the
    // unit's messages, and a knob turned on the unit then must not hold the load back.
    rig.unit().setLateReplyMs (250);
    rig.unit().injectFault (Fault::lateReply);

    const std::size_t sentBefore = rig.unit().received().size();
    std::atomic<bool> loading { true };
    std::atomic<bool> lockFreeDuringUpload { false };
    std::thread unitSide ([&] {
        for (int i = 0; i < 3000 && rig.unit().received().size() == sentBefore; ++i)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        rig.unit().sendControlChange (0, kControllerOnCode2, 20);
        while (loading.load() && ! lockFreeDuringUpload.load())
        {
            if (rig.editor->getDeviceMutex().try_lock())
            {
                rig.editor->getDeviceMutex().unlock();
                // Not yet selected: the upload was still waiting for the unit.
                if (selectedSlot (rig.unit()) != kPlaySlot)
                    lockFreeDuringUpload.store (true);
            }
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
    });
    const Json::Value reply = rig.call ("AudioProcessorManager.LoadPreset", kLoadCrunch);
    loading.store (false);
    unitSide.join();

    EXPECT_TRUE (lockFreeDuringUpload.load());
    EXPECT_TRUE (rig.side().waitForHandledMessages (1, std::chrono::seconds (30)));
    EXPECT_EQ (reply, Json::Value (true));
    EXPECT_EQ (rig.amp().getString ("ampId"), kCrunchId);
    EXPECT_EQ (rig.editor->getLastLoadedAmpId(), kCrunchId);
    EXPECT_EQ (rig.unit().withState ([] (FakeUnitState& s) { return unpackPresetMeta (s.editBuffer)["displayName"].asString(); }),
               crunchName);
    rig.settleUnit();
    EXPECT_EQ (selectedSlot (rig.unit()), kPlaySlot);
    // The loaded amp's cab follows the unit's cabinet switch.
    BlockModel* cab = rig.sigPath().findBlock ("zunt.cab");
    ASSERT_NE (cab, nullptr);
    EXPECT_FALSE (cab->isActive());
}

TEST (UnitPageCommands, LoadPresetTheUnitRefusesLoadsNothing)
{
    UnitEditorRig rig;
    const std::string ampBefore = rig.amp().getString ("ampId");
    ASSERT_NE (ampBefore, kCrunchId);
    rig.unit().injectFault (Fault::dropReply);
    EXPECT_TRUE (rig.call ("AudioProcessorManager.LoadPreset", kLoadCrunch).isNull());
    EXPECT_EQ (rig.amp().getString ("ampId"), ampBefore);
    EXPECT_NE (rig.editor->getLastLoadedAmpId(), kCrunchId);
    rig.settleUnit();
    EXPECT_NE (selectedSlot (rig.unit()), kPlaySlot);

    // Without a unit the amp loads and nothing is sent.
    rig.access->present = false;
    const std::size_t sentBefore = rig.settledReceivedCount();
    EXPECT_EQ (rig.call ("AudioProcessorManager.LoadPreset", kLoadCrunch), Json::Value (true));
    EXPECT_EQ (rig.amp().getString ("ampId"), kCrunchId);
    EXPECT_EQ (rig.settledReceivedCount(), sentBefore);
}

TEST (UnitPageCommands, ExchangedBlockReachesTheUnit)
{
    UnitEditorRig rig;
    rig.loadBlocks (R"([{"id":"zunt.glassypreamp"},{"id":"zunt.eq1"}])");
    EXPECT_EQ (rig.call ("AudioProcessorManager.ChangeBlockFxWithId", R"({"fromId":"zunt.eq1","toId":"zunt.tonestack"})"),
               Json::Value (1));
    const std::vector<int> expected { 0, 12, 8, 12, 16 }; // the eq's code 4 became the tone stack's 12
    const auto order = [&rig] { return rig.unit().withState ([] (FakeUnitState& s) { return s.blockOrder; }); };
    for (int i = 0; i < 3000 && order() != expected; ++i)
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    EXPECT_EQ (order(), expected);
}

TEST (UnitPageCommands, PageKnobReachesTheUnitAndIsNotToldBack)
{
    UnitEditorRig rig;
    rig.loadBlocks (R"([{"id":"zunt.glassypreamp"},{"id":"zunt.cab"}])");
    rig.scripts();
    EXPECT_EQ (rig.call ("Fx.SetParameter", R"({"id":"zunt.glassypreamp","index":3,"value":0.375})"), Json::Value (true));
    const auto parameters = rig.unitParameters();
    ASSERT_EQ (parameters.size(), 1u);
    EXPECT_EQ (parameters.begin()->first, std::make_pair (2, 3)); // the glassy preamp is code 2
    EXPECT_FLOAT_EQ (parameters.begin()->second, 0.375f);
    EXPECT_TRUE (eventsNamed (rig.scripts(), "Remote.ParamChanged").empty());
}
TEST (UnitPageCommands, LevelMetersShowTheUnitsPeaks)
{
    UnitEditorRig rig;
    rig.unit().withState ([] (FakeUnitState& s) {
        s.realtime = { 0.5f, 0.25f, 0.125f };
        return 0;
    });
    const auto meterDb = [] (double gain) { return 20.0 * std::log10 (gain) - 12.0; };
    const auto level = [&rig] (const char* command) { return rig.call (command); };

    // Nothing read yet: the output shows silence.
    EXPECT_NEAR (level ("OutputStage.GetMaxVolumeValue").asDouble(), -1012.0, 1e-3);
    EXPECT_NEAR (level ("InputStage.GetMaxVolumeValue").asDouble(), meterDb (0.5), 1e-3);
    EXPECT_NEAR (level ("OutputStage.GetMaxVolumeValue").asDouble(), meterDb (0.25), 1e-3);
    EXPECT_EQ (rig.contextRig.context->getRealtimeValues().transformerNeedle, 0.125f);

    // A failed read answers nothing and keeps what was read before.
    rig.unit().withState ([] (FakeUnitState& s) {
        s.realtime = { 1.0f, 1.0f, 1.0f };
        return 0;
    });
    rig.unit().injectFault (Fault::dropReply);
    EXPECT_TRUE (level ("InputStage.GetMaxVolumeValue").isNull());
    EXPECT_NEAR (level ("OutputStage.GetMaxVolumeValue").asDouble(), meterDb (0.25), 1e-3);

    // Without a unit the silent processor's own stages answer.
    rig.access->present = false;
    EXPECT_NEAR (level ("InputStage.GetMaxVolumeValue").asDouble(), -1000.0, 1e-3);
    EXPECT_NEAR (level ("OutputStage.GetMaxVolumeValue").asDouble(), -1012.0, 1e-3);
}
} // namespace unitlinktest
