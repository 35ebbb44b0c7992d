// The page's commands for the unit itself, on the fake unit and without any unit.

#include "UnitEditorRig.h"

#include "RemoteDeviceCommands.h"

#include <gtest/gtest.h>

namespace unitlinktest
{
TEST (RemoteDeviceCommands, WithoutAUnitEveryCommandAnswersItsNothingValue)
{
    struct Case
    {
        const char* command;
        const char* argument;
        const char* reply; // JSON text
    };
    const Case cases[] = {
        { "Remote.GetDevices", "{}", "null" },
        { "Remote.Disconnect", "{}", "true" },
        { "Remote.Connect", "{}", "false" },
        { "Remote.FactoryDefault", "{}", "false" },
        { "Remote.GetCurrentPresetSlot", "{}", R"({"model":-1,"type":-1})" },
        { "Remote.UpdateDeviceName", R"({"name":"Studio"})", "false" },
        { "Remote.GetBootloaderVersion", "{}", R"("999.999.999.999")" },
        { "Remote.GetCurrentFirmwareVersion", "{}", R"("999.999.999.999")" },
        { "Remote.GetTransformerData", "{}", R"({"needle":0.0})" },
        { "Remote.GetSerialNumber", "{}", R"("")" },
        { "Remote.GetDeviceType", "{}", R"("")" },
    };
    UnitEditorRig rig;
    rig.access->present = false;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.command);
        Json::Value expected;
        ASSERT_TRUE (Json::Reader().parse (c.reply, expected));
        EXPECT_EQ (rig.call (c.command, c.argument), expected);
    }
    EXPECT_TRUE (rig.access->syncsAsked.empty());
    EXPECT_EQ (rig.unit().withState ([] (FakeUnitState& s) { return s.factoryResets; }), 0);
}

TEST (RemoteDeviceCommands, MistypedArgumentsReadAsEmpty)
{
    UnitEditorRig rig;
    for (const char* argument : { R"({"name":7})", "[]", R"("Studio")", "{}" })
    {
        SCOPED_TRACE (argument);
        EXPECT_EQ (rig.call ("Remote.UpdateDeviceName", argument), Json::Value (true));
        EXPECT_EQ (rig.unit().withState ([] (FakeUnitState& s) { return s.name + "|" + s.bleSsid; }), "|W460");
    }
}

TEST (RemoteDeviceCommands, ConnectedUnitAnswers)
{
    UnitEditorRig rig;
    rig.unit().withState ([] (FakeUnitState& s) {
        s.slotType = 3;
        s.slotModel = 1;
        return 0;
    });
    rig.contextRig.context->setRealtimeValues ({ 0.5f, 0.25f, 0.75f });

    EXPECT_EQ (rig.call ("Remote.UpdateDeviceName", R"({"name":"Studio"})"), Json::Value (true));
    EXPECT_EQ (rig.unit().withState ([] (FakeUnitState& s) { return s.name; }), "Studio");
    EXPECT_EQ (rig.unit().withState ([] (FakeUnitState& s) { return s.bleSsid; }), "W460Studio");

    const Json::Value slot = rig.call ("Remote.GetCurrentPresetSlot");
    EXPECT_EQ (slot["model"].asInt(), 1);
    EXPECT_EQ (slot["type"].asInt(), 3);
    // The fake's firmware record holds i x 3 + 1 at byte i: bytes 4-7 and 8-11.
    EXPECT_EQ (rig.call ("Remote.GetBootloaderVersion").asString(), "13.16.19.22");
    EXPECT_EQ (rig.call ("Remote.GetCurrentFirmwareVersion").asString(), "25.28.31.34");
    EXPECT_FLOAT_EQ (rig.call ("Remote.GetTransformerData")["needle"].asFloat(), 0.75f);
    EXPECT_EQ (rig.call ("Remote.GetSerialNumber").asString(), "ZH4-000123");
    EXPECT_EQ (rig.call ("Remote.GetDeviceType").asString(), "");

    rig.scripts();
    EXPECT_TRUE (rig.call ("Remote.GetDevices").isNull());
    const auto devices = rig.awaitEvent ("Remote.Devices");
    ASSERT_EQ (devices.size(), 1u);
    Json::Value expected (Json::arrayValue);
    expected[0]["name"] = "Studio";
    expected[0]["status"] = "connected";
    expected[0]["uuid"] = "0123456789abcdef";
    EXPECT_EQ (devices[0], expected);

    EXPECT_EQ (rig.call ("Remote.FactoryDefault"), Json::Value (true));
    const auto reset = rig.awaitEvent ("Remote.FactoryDefaultResult");
    ASSERT_EQ (reset.size(), 1u);
    EXPECT_EQ (reset[0], Json::Value (true));
    EXPECT_EQ (rig.unit().withState ([] (FakeUnitState& s) { return s.factoryResets; }), 1);
}

TEST (RemoteDeviceCommands, DisconnectMutesTheUnitUntilConnect)
{
    UnitEditorRig rig;
    rig.amp().store ("type", makeVariant (int32_t (0)));
    EXPECT_EQ (rig.call ("Remote.Disconnect"), Json::Value (true));
    EXPECT_EQ (rig.contextRig.context->getStatus(), DeviceStatus::kEjected);
    EXPECT_EQ (rig.unit().withState ([] (FakeUnitState& s) { return s.storedPositionCalls; }), 1);
    EXPECT_FALSE (rig.side().areUnitMessagesEnabled());

    EXPECT_EQ (rig.call ("Remote.Connect"), Json::Value (true));
    ASSERT_EQ (rig.access->syncsAsked.size(), 1u);
    EXPECT_EQ (rig.access->syncsAsked[0], rig.contextRig.context);
    EXPECT_TRUE (rig.side().areUnitMessagesEnabled());
}

TEST (RemoteDeviceCommands, DeviceTypeFromTheSerialNumber)
{
    const std::pair<const char*, const char*> cases[] = {
        { "W460ZH0E41234", "ZUNT Head EVT4" }, { "W460ZH0D11234", "ZUNT Head DVT1" },
        { "W460ZH0XY1234", "ZUNT Head" },      { "W460ZH0E4123", "" },
        { "W460ZH0E412345", "" },              { "W461ZH0E41234", "" },
        { "W460ZH1E41234", "" },               { "", "" },
    };
    for (const auto& [serial, type] : cases)
        EXPECT_EQ (RemoteDeviceCommands::deviceTypeOf (serial), type) << serial;
}
} // namespace unitlinktest
