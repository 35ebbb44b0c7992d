// Which table answers a name, on which thread, under which locks; focus changes; one editor per
// processor, and host automation reaching it.

#include "CommandRig.h"

#include "QMAudioEditorWrapper.h"
#include "ZuntAmpHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

namespace
{
using editortest::argumentOf;
using editortest::CommandRig;
using editortest::RecordingWebview;
namespace fs = std::filesystem;

std::string crunchId() { return "5ED9D881-02B4-726C-259C-14D5DB15C008"; }

struct Held
{
    bool model = false, device = false;
};

/** Whether another thread finds the two locks taken right now. */
Held heldElsewhere (CommandRig& rig)
{
    Held held;
    std::thread probe ([&] {
        auto& model = rig.processor->getModelMutex();
        held.model = ! model.try_lock();
        if (! held.model)
            model.unlock();
        auto& device = rig.editor->getDeviceMutex();
        held.device = ! device.try_lock();
        if (! held.device)
            device.unlock();
    });
    probe.join();
    return held;
}

TEST (CommandChainThreads, ModelCommandsHoldTheModelLockAndAnAmpLoadTheDeviceLockBeforeIt)
{
    CommandRig rig;
    Json::Value data (Json::objectValue);
    data["data"] = rig.processor->getPresetManager()->getAmpData (crunchId())["data"];
    struct Case
    {
        const char* command;
        std::string argument;
        bool device;
    };
    const Case cases[] {
        { "AudioProcessorManager.LoadPreset", argumentOf ("id", crunchId()), true },
        { "AudioProcessorManager.PreviewPreset", Json::FastWriter().write (Json::Value (Json::FastWriter().write (data))), false },
        { "AppModel.deserializeJson", Json::FastWriter().write (rig.processor->getAppModel().serializeToJson()), false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.command);
        std::vector<Held> seen;
        rig.amp().sigPath()->on ("didDeserializeJson", &seen, [&] (std::string, void*, const auto&, void*) {
            seen.push_back (heldElsewhere (rig));
        });
        rig.call (c.command, c.argument);
        rig.amp().sigPath()->offAll (&seen);
        ASSERT_FALSE (seen.empty());
        for (const Held& held : seen)
        {
            EXPECT_TRUE (held.model);
            EXPECT_EQ (held.device, c.device);
        }
        const Held after = heldElsewhere (rig);
        EXPECT_FALSE (after.model);
        EXPECT_FALSE (after.device);
    }
}

TEST (CommandChainThreads, PipeThreadCommandsNeedNoMessageLoop)
{
    CommandRig rig;
    std::string count, file;
    // This thread runs no message loop meanwhile: a command handed to it would never return.
    std::thread pipe ([&] {
        count = rig.call ("SigPath.CountOfFxOnPath");
        file = rig.call ("FileSystem.isDirectory", argumentOf ("filePath", ZuntAmpHelper::getUserFolder()));
    });
    pipe.join();
    EXPECT_EQ (count, std::to_string (rig.amp().sigPath()->blockCount()) + "\n");
    EXPECT_EQ (file, "true\n");
}

TEST (CommandChain, ANameWithoutAPointRunsFromTheBuiltInChain)
{
    CommandRig rig;
    const std::string folder = ZuntAmpHelper::getAmpFolder (crunchId());
    fs::remove_all (folder);
    rig.scripts();
    EXPECT_EQ (rig.call ("ResetToFactoryDefault"), "null\n");
    EXPECT_TRUE (fs::exists (fs::path (folder) / "meta.json"));
    const std::vector<std::string> expected { "Native.onNativeNotify('sigpath.didDeserializeJson')",
                                              "Native.onNativeNotify('sigpath.didUpdateState')",
                                              "Native.onNativeNotify('refreshCustomAmp')" };
    EXPECT_EQ (rig.scripts(), expected);
}

TEST (EditorFocus, RegainingTheFocusAfterAnotherInstanceChangedTheLibraryReloadsIt)
{
    CommandRig first;
    CommandRig second (false);
    ASSERT_EQ (first.call ("AudioProcessorManager.LoadPreset", argumentOf ("id", crunchId())), "true\n");
    first.scripts();
    // Nothing changed: nothing to reload.
    first.editor->focusGained (juce::Component::focusChangedDirectly);
    first.editor->focusGained (juce::Component::FocusChangeType (3));
    EXPECT_TRUE (first.scripts().empty());

    // The other instance deletes the amp this one plays.
    second.call ("AudioProcessorManager.DeletePreset", argumentOf ("id", crunchId()));
    for (const int cause : { 0, 1, 2 })
        first.editor->focusGained (juce::Component::FocusChangeType (cause));
    EXPECT_TRUE (first.scripts().empty());
    first.editor->focusGained (juce::Component::FocusChangeType (3));
    // The default amp is loaded first.
    const std::vector<std::string> expected { "Native.onNativeNotify('sigpath.didDeserializeJson')",
                                              "Native.onNativeNotify('sigpath.didUpdateState')",
                                              "Native.onNativeNotify('refreshCustomAmp')" };
    EXPECT_EQ (first.scripts(), expected);
    EXPECT_EQ (first.value ("AudioProcessorManager.idOfCurrentPreset").asString(), ZuntAmpHelper::getDefaultAmpId());
    EXPECT_NE (ZuntAmpHelper::getDefaultAmpId(), crunchId());
}

/** A processor whose editor's page is a recording web view without a page host. */
struct OwnedEditorRig
{
    OwnedEditorRig() : processor (static_cast<QMAudioProcessor*> (createPluginFilter()))
    {
        processor->setEditorMaker ([this] (QMAudioProcessor& owner) {
            QMAudioEditor::Options options;
            options.createWebview = [this] { return view = new RecordingWebview(); };
            options.pagePath = "/nonexistent/index.html";
            options.automationPeriod = std::chrono::milliseconds (5);
            options.desktop = std::make_shared<editortest::FakeDesktop>();
            return std::make_unique<QMAudioEditor> (owner, options);
        });
    }

    bool pumpUntilSent (const std::string& part)
    {
        for (int i = 0; i < 1000; ++i)
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
            if (view != nullptr)
                for (const auto& script : view->takeScripts())
                    if (script.find (part) != std::string::npos)
                        return true;
        }
        return false;
    }

    std::unique_ptr<QMAudioProcessor> processor;
    RecordingWebview* view = nullptr;
};

TEST (EditorOwnership, EveryWindowBorrowsTheProcessorsOneEditor)
{
    OwnedEditorRig rig;
    EXPECT_TRUE (rig.processor->hasEditor());
    EXPECT_EQ (rig.processor->getEditor(), nullptr);
    std::unique_ptr<juce::AudioProcessorEditor> window (rig.processor->createEditor());
    QMAudioEditor* editor = rig.processor->getEditor();
    ASSERT_NE (editor, nullptr);
    ASSERT_NE (dynamic_cast<QMAudioEditorWrapper*> (window.get()), nullptr);
    EXPECT_EQ (&dynamic_cast<QMAudioEditorWrapper&> (*window).getEditor(), editor);
    EXPECT_TRUE (editor->isAttached());
    window.reset();
    EXPECT_FALSE (editor->isAttached());
    window.reset (rig.processor->createEditor());
    EXPECT_EQ (rig.processor->getEditor(), editor);
    EXPECT_TRUE (editor->isAttached());
    window.reset();
    // The processor's destructor ends the editor it still holds.
    rig.processor.reset();
}

TEST (EditorOwnershipThreads, HostAutomationReachesThePageAndIsRememberedWhileNoWindowIsOpen)
{
    OwnedEditorRig rig;
    std::unique_ptr<juce::AudioProcessorEditor> window (rig.processor->createEditor());
    for (int i = 0; i < 400 && rig.processor->getEditor()->getWebview() == nullptr; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    ASSERT_NE (rig.view, nullptr);
    auto& parameters = rig.processor->getParameters();

    parameters[1]->setValue (0.25f);
    EXPECT_TRUE (rig.pumpUntilSent ("{id:1, value:0.250000}"));

    window.reset();
    parameters[4]->setValue (0.125f);
    window.reset (rig.processor->createEditor());
    EXPECT_TRUE (rig.pumpUntilSent ("{id:4, value:0.125000}"));

    // A write on the audio thread reaches the page from the processor's timer.
    rig.processor->prepareToPlay (48000, 64);
    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (2, 64);
        buffer.clear();
        juce::MidiBuffer midi;
        rig.processor->processBlock (buffer, midi);
        parameters[2]->setValue (0.75f);
    });
    audio.join();
    EXPECT_TRUE (rig.pumpUntilSent ("{id:2, value:0.750000}"));
    window.reset();
}
} // namespace
