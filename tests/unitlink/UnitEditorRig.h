#pragma once

// A processor and its editor mirroring a fake unit: the unit plugged in, opened, given its
// assignment tables and synced to status 3 after the editor installed its side, the page a
// recording web view. Waits of the editor's side are short; the unit's messages are awaited by
// count, never by time.

#include "ContextRig.h"
#include "EditorTestSupport.h"
#include "MessageLoop.h"
#include "TemporaryFolder.h"

#include "AmpModel.h"
#include "AppModel.h"
#include "BlockModel.h"
#include "EditorUnitSide.h"
#include "FirmwareDownload.h"
#include "ProjectModel.h"
#include "QMAudioEditor.h"
#include "QMAudioProcessor.h"
#include "SigPathModel.h"
#include "UnitSettingSessions.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace unitlinktest
{
using namespace qm::device;
using namespace qm::device::testing;

/** The connection as the editor sees it, over the rig's one context. */
class RigUnitAccess final : public UnitAccess
{
public:
    explicit RigUnitAccess (ContextRig& rig) : rig (rig) {}
    std::shared_ptr<DeviceContext> getDeviceContext() const override { return present ? rig.context : nullptr; }
    DeviceEvents& getEvents() override { return *rig.events; }
    void startConnectThread() override { ++connectChecks; }
    void startSyncThread (std::shared_ptr<DeviceContext> context) override { syncsAsked.push_back (context); }
    std::vector<DiscoveredUnit> getDiscoveredUnits() const override
    {
        return present ? rig.discovery.discovery.getDiscoveredUnits() : std::vector<DiscoveredUnit>();
    }

    bool present = true;
    int connectChecks = 0;
    std::vector<std::shared_ptr<DeviceContext>> syncsAsked;

private:
    ContextRig& rig;
};

/** The payloads of one event among scripts, parsed; a text payload as a JSON string. */
inline std::vector<Json::Value> eventsNamed (const std::vector<std::string>& scripts, const std::string& event)
{
    std::vector<Json::Value> found;
    const std::string bare = "Native.onNativeNotify('" + event + "')";
    const std::string opening = "Native.onNativeNotify('" + event + "',";
    for (const auto& script : scripts)
    {
        if (script == bare)
            found.emplace_back();
        else if (script.compare (0, opening.size(), opening) == 0 && script.back() == ')')
        {
            std::string payload = script.substr (opening.size(), script.size() - opening.size() - 1);
            if (! payload.empty() && payload.front() == '\'')
                payload = "\"" + payload.substr (1, payload.size() - 2) + "\"";
            Json::Value value;
            EXPECT_TRUE (Json::Reader().parse (payload, value)) << script;
            found.push_back (value);
        }
    }
    return found;
}
/** Hands out a set image, or none (a failed transfer), and counts the downloads. */
class FakeFirmwareDownloader final : public FirmwareDownloader
{
public:
    std::optional<std::vector<uint8_t>> download (const std::string& url) override
    {
        const std::lock_guard<std::mutex> guard (lock);
        urls.push_back (url);
        return image;
    }
    void setImage (std::optional<std::vector<uint8_t>> next)
    {
        const std::lock_guard<std::mutex> guard (lock);
        image = std::move (next);
    }
    std::vector<std::string> takeUrls()
    {
        const std::lock_guard<std::mutex> guard (lock);
        return std::exchange (urls, {});
    }

private:
    std::mutex lock;
    std::optional<std::vector<uint8_t>> image;
    std::vector<std::string> urls;
};

/** The controllers and programs the fake unit's tables assign. */
constexpr int kControllerOnCode2 = 20;
constexpr int kControllerOnCode3 = 21;
constexpr int kUnassignedController = 22;
constexpr int kProgramOnType1Model2 = 3;

struct UnitEditorRig
{
    UnitEditorRig()
    {
        unit().withState ([] (FakeUnitState& s) {
            s.ccTable = { { 0, uint8_t (kControllerOnCode2), 2 }, { 0, uint8_t (kControllerOnCode3), 3 } };
            CustomPCEntry program;
            program.kind = 0;
            program.presetNumber = uint8_t (kProgramOnType1Model2);
            program.type = 1;
            program.model = 2;
            s.pcTable = { program };
            for (int i = 0; i < FakeUnitState::kPresetCount; ++i)
                s.presets[std::size_t (i)] = ampRecord ("p" + std::to_string (i));
            return 0;
        });
        processor.reset (static_cast<QMAudioProcessor*> (createPluginFilter()));
        QMAudioEditor::Options options;
        options.createWebview = [this] { return view = new editortest::RecordingWebview(); };
        options.pagePath = "/nonexistent/index.html";
        options.desktop = std::make_shared<editortest::FakeDesktop>();
        options.unit = access;
        options.unitOptions.afterStatus = std::chrono::milliseconds (0);
        options.unitOptions.firmwareDownloader = firmware;
        editor = std::make_unique<QMAudioEditor> (*processor, options);
        editor->startWebViewTimer();
        for (int i = 0; i < 400 && editor->getWebview() == nullptr; ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        offMessageThread ([this] { contextRig.context->sync(); return 0; });
        EXPECT_EQ (contextRig.context->getStatus(), DeviceStatus::kConnected);
        clearUnitRecords();
    }

    ~UnitEditorRig()
    {
        editor.reset();
        processor.reset();
    }

    FakeUnit& unit() { return contextRig.unit; }
    EditorUnitSide& side() { return *editor->getUnitSide(); }
    AmpModel& amp() { return *processor->getAppModel().project()->amp(); }
    SigPathModel& sigPath() { return *amp().sigPath(); }

    /** Main thread: the current amp's signal path becomes these blocks (JSON array text). */
    void loadBlocks (const std::string& items)
    {
        Json::Value path;
        Json::Reader().parse (R"({"blocks":{"items":)" + items + "}}", path);
        const std::lock_guard<std::recursive_mutex> model (processor->getModelMutex());
        sigPath().deserializeJson (path);
        scripts();
    }

    BlockModel& block (const std::string& typeId)
    {
        BlockModel* found = sigPath().findBlock (typeId);
        EXPECT_NE (found, nullptr) << typeId;
        return *found;
    }

    /** Main thread: one message from the unit, and the editor's side done with it. */
    template <typename Send>
    void fromUnit (Send&& send)
    {
        send (unit());
        ASSERT_TRUE (side().waitForHandledMessages (++unitMessages, std::chrono::seconds (30)));
    }

    /** The display name of the preset the fake unit holds at type x 5 + model. */
    std::string unitPresetName (int index)
    {
        return unit().withState ([index] (FakeUnitState& s) {
            return unpackPresetMeta (s.presets[std::size_t (index)])["displayName"].asString();
        });
    }

    /** The reply to a page call, parsed. */
    Json::Value call (const std::string& name, const std::string& argument = "{}")
    {
        Json::Value parsed;
        Json::Reader().parse (editor->onNativeCall (name, argument), parsed);
        return parsed;
    }

    /** Main thread: the scripts until one of the event came (a bounded wait); its payloads. The
        message loop runs meanwhile: reopening the unit's ports needs it. */
    std::vector<Json::Value> awaitEvent (const std::string& event)
    {
        std::vector<Json::Value> found;
        for (int i = 0; i < 3000 && found.empty(); ++i)
        {
            const auto fresh = scripts();
            found = eventsNamed (fresh, event);
            if (found.empty())
                dispatchMessagesFor (std::chrono::milliseconds (10));
        }
        return found;
    }

    /** The scripts sent since the last call. */
    std::vector<std::string> scripts()
    {
        const std::vector<std::string> all = view != nullptr ? view->takeScripts() : std::vector<std::string>();
        std::vector<std::string> fresh (all.begin() + std::ptrdiff_t (std::min (seenScripts, all.size())), all.end());
        seenScripts = all.size();
        return fresh;
    }

    /** Parameter uploads are not answered: a marker upload sent now is handled after every
        upload sent before it, so once it arrived the unit holds them all. */
    void settleUnit()
    {
        static constexpr std::pair<int, int> marker { 26, 999 };
        UploadDspParameterSession upload (marker.first, marker.second, 1.0f);
        ASSERT_TRUE (upload.run (contextRig.context->getDevice().get()));
        const auto arrived = [this] {
            return unit().withState ([] (FakeUnitState& s) { return s.parameters.count (marker) != 0; });
        };
        for (int i = 0; i < 100 && ! arrived(); ++i)
            unit().waitForHandled (unit().received().size() + 1);
        ASSERT_TRUE (arrived());
        unit().withState ([] (FakeUnitState& s) { return s.parameters.erase (marker); });
        ++settlingMarkers;
    }

    /** How many messages the unit was sent, every one sent before now handled (the unit counts a
        message only once it has handled it); the settling markers are not counted. */
    std::size_t settledReceivedCount()
    {
        settleUnit();
        return unit().received().size() - settlingMarkers;
    }

    /** What the unit was sent since the records were cleared. */
    std::map<std::pair<int, int>, float> unitParameters()
    {
        settleUnit();
        return unit().withState ([] (FakeUnitState& s) { return s.parameters; });
    }
    std::map<int, uint8_t> unitBlockStates()
    {
        settleUnit();
        return unit().withState ([] (FakeUnitState& s) { return s.blockOn; });
    }
    void clearUnitRecords()
    {
        settleUnit();
        unit().withState ([] (FakeUnitState& s) {
            s.parameters.clear();
            s.blockOn.clear();
            return 0;
        });
    }

    std::optional<testsupport::TemporaryFolder> home { std::in_place };
    testsupport::ScopedEnvironmentVariable homeVariable { "HOME", home->path().string() };
    ContextRig contextRig;
    std::shared_ptr<RigUnitAccess> access = std::make_shared<RigUnitAccess> (contextRig);
    std::size_t settlingMarkers = 0;
    std::shared_ptr<FakeFirmwareDownloader> firmware = std::make_shared<FakeFirmwareDownloader>();
    std::unique_ptr<QMAudioProcessor> processor;
    std::unique_ptr<QMAudioEditor> editor;
    editortest::RecordingWebview* view = nullptr; // owned by the editor
    std::size_t seenScripts = 0;
    std::size_t unitMessages = 0;
};

} // namespace unitlinktest
