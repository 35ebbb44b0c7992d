#pragma once

// A fake unit found by discovery, opened as the USB-MIDI unit and held by a device context, with
// every status change recorded; and amp records to give the fake unit.

#include "DeviceContext.h"
#include "DiscoveryRig.h"
#include "PresetRecordJson.h"
#include "QMUsbMidiW4.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace qm::device::testing
{
inline const std::string kRigAmpData = R"({"sigPath":{"blocks":{"items":[
    {"id":"zunt.preamp","isActive":true,"params":[{"id":0,"value":0.25},{"id":1,"value":0.5}]}]}}})";
inline const std::string kRigAmpTemplate = R"({"case_material":"case_material_5153.png","cover":"cover_Red.png",
    "panel":"panel_none.png","elements":{"items":[{"res":"Mesa"}]}})";

/** The record of an amp with that display name. */
inline HwPresetBuffer ampRecord (const std::string& name)
{
    HwPresetBuffer record;
    EXPECT_TRUE (packPresetRecord (record, kRigAmpData, R"({"displayName":")" + name + R"("})", kRigAmpTemplate));
    return record;
}

/** The stand-in icon: tells which template and name it was drawn from. */
inline std::string stubIcon (const Json::Value& ampTemplate, const std::string& name)
{
    return "icon:" + ampTemplate.get ("cover", "").asString() + ":" + name;
}

class StatusRecorder
{
public:
    void install (DeviceEvents& events)
    {
        events.setStatusCallback ([this] (const std::shared_ptr<DeviceContext>& context) {
            std::lock_guard<std::mutex> guard (lock);
            statuses.push_back (context->getStatus());
        });
    }
    std::vector<int32_t> take()
    {
        std::lock_guard<std::mutex> guard (lock);
        return std::exchange (statuses, {});
    }

private:
    std::mutex lock;
    std::vector<int32_t> statuses;
};

struct ContextRig
{
    /** Main thread: the unit plugged in, scanned and opened. */
    ContextRig()
    {
        discovery.ports.plugIn (unit);
        discovery.scan();
        auto w4 = std::make_shared<QMUsbMidiW4> (unit.withState ([] (FakeUnitState& s) { return s.unitId; }),
                                                 discovery.discovery);
        EXPECT_TRUE (offMessageThread ([&] { return w4->open(); }));
        recorder.install (*events);
        context = DeviceContext::make (events, &stubIcon);
        context->setDevice (std::move (w4));
    }

    FakeUnit unit;
    DiscoveryRig discovery;
    std::shared_ptr<DeviceEvents> events = std::make_shared<DeviceEvents>();
    StatusRecorder recorder;
    std::shared_ptr<DeviceContext> context;
};
} // namespace qm::device::testing
