// The editor with the real page host on a headless Chromium and the fixture page's calls.

#include "CefWebview.h"
#include "QMAudioEditor.h"
#include "QMAudioProcessor.h"

#include "AmpModel.h"
#include "ProjectModel.h"
#include "SigPathModel.h"

#include "EditorTestSupport.h"
#include "WebviewTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace std::chrono_literals;
using editortest::RecordingWebview;

// A processor and its editor, with a recording web view that either wraps the real page host or
// stands alone. Without a page the scripts sent to it are only recorded, which is enough for tests
// that make no page calls.
struct EditorRig
{
    explicit EditorRig (bool realPage)
        : installation (realPage ? ZUNT_PAGEHOST_PATH : ""), processor (static_cast<QMAudioProcessor*> (createPluginFilter()))
    {
        QMAudioEditor::Options options;
        options.pagePath = installation.pagePath();
        options.automationPeriod = 20ms;
        const std::string folder = installation.installFolder;
        // Runs later, from the editor, once the message loop turns. Until then view is null, so
        // the tests run the loop and check it before use. The folder is captured as a copy.
        options.createWebview = [this, realPage, folder] {
            view = new RecordingWebview (realPage ? new CefWebview (folder) : nullptr);
            return view;
        };
        editor = std::make_unique<QMAudioEditor> (*processor, options);
        editor->startWebViewTimer();
    }

    ~EditorRig()
    {
        // The editor was built on a reference to the processor, so it has to go first.
        editor.reset();
        processor.reset();
    }

    SigPathModel& sigPath() { return *processor->getAppModel().project()->amp()->sigPath(); }

    // Declared first, so it is set up before the processor is created and outlives both the
    // processor and the editor.
    webviewtest::TestInstallation installation;
    std::unique_ptr<QMAudioProcessor> processor;
    std::unique_ptr<QMAudioEditor> editor;
    RecordingWebview* view = nullptr; // owned by the editor
};

TEST (EditorPage, PageCallsGetTheirRepliesAndAMistypedArgumentDoesNotEndThePipeThread)
{
    EditorRig rig (true);
    // After the processor, which installs its own logger.
    webviewtest::RecordedLog log;
    // Runs the message loop until the page makes its final call or 30 seconds pass. The loop must
    // keep turning, since calls that need this thread are answered only from it.
    const bool done = [&] {
        const auto end = std::chrono::steady_clock::now() + 30s;
        while (std::chrono::steady_clock::now() < end)
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
            if (rig.view != nullptr && rig.view->hasCall ("Test.done"))
                return true;
        }
        return false;
    }();
    ASSERT_TRUE (done) << rig.installation.pageHostLog();
    const auto calls = rig.view->takeCalls();
    const std::string count = std::to_string (rig.sigPath().blockCount()) + "\n";
    // The eight calls compared below and the closing "Test.done".
    ASSERT_GE (calls.size(), 9u);
    struct Expected
    {
        const char* name;
        std::string reply;
    };
    // The calls in the order the page makes them. The third is the mistyped one; the count asked
    // for again right after it gets a proper reply, which shows that the thread serving the calls
    // survived the failure.
    const Expected expected[] {
        { "SigPath.CountOfFxOnPath", count },
        { "SigPath.NoSuchCommand", "null\n" },
        { "SigPath.GetFxOnPath", "null\n" },
        { "SigPath.CountOfFxOnPath", count },
        { "SigPath.GetFxOnPath", "{\n   \"high\" : 0,\n   \"low\" : 1\n}\n" },
        { "SigPath.GetFxOnPath", "{\n   \"high\" : 0,\n   \"low\" : 1\n}\n" },
        { "SigPath.ExchangeFx", "null\n" },
        { "Window.SetSize", "null\n" },
    };
    for (std::size_t i = 0; i < std::size (expected); ++i)
    {
        SCOPED_TRACE (expected[i].name);
        EXPECT_EQ (calls[i].name, expected[i].name);
        EXPECT_EQ (calls[i].reply, expected[i].reply);
    }
    // An unknown command, a mistyped argument and an index out of range all answer null, so the
    // log is what tells the failures apart.
    EXPECT_TRUE (log.contains ("[ERROR] native call SigPath.GetFxOnPath failed")) << log.all();
    EXPECT_TRUE (log.contains ("[ERROR] ExchangeFx: out of index, index1= 0, index2= 1000")) << log.all();
}

TEST (EditorPageThreads, DestroyingTheEditorWhileCallsAreInFlightNeitherHangsNorCrashes)
{
    // Where the calls stand when the editor goes varies from run to run, so the whole sequence is
    // repeated with a new rig each time.
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE (round);
        auto rig = std::make_unique<EditorRig> (true);
        // Past the first load's calls, the page calls in a loop: a "Window" call is then waiting
        // for this thread when the editor goes, since the message loop is no longer run.
        ASSERT_TRUE ([&] {
            const auto end = std::chrono::steady_clock::now() + 30s;
            while (std::chrono::steady_clock::now() < end)
            {
                juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
                if (rig->view != nullptr && rig->view->callCount() > 12)
                    return true;
            }
            return false;
        }());
        // Must return although a call may be waiting for this very thread. The rig's own
        // destructor finds the editor gone and has only the processor left to release.
        rig->editor.reset();
        // The page host's process has to be gone as soon as the editor is, not only when the whole
        // rig ends.
        EXPECT_TRUE (webviewtest::childProcessesNamed ("Pagehost").empty());
    }
}

TEST (EditorAutomationThreads, DetachedAutomationIsReplayedOncePerIndexInAscendingOrder)
{
    EditorRig rig (false);
    ASSERT_TRUE ([&] {
        for (int i = 0; i < 200 && rig.editor->getWebview() == nullptr; ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        return rig.editor->getWebview() != nullptr;
    }());
    rig.editor->setAttached (false);
    // Index 5 changes twice with index 3 in between. The replay should bring 3 at 0.75 and then 5
    // at 0.5, so neither the order of the changes nor the replaced 0.25 may show.
    rig.editor->parameterChanged (5, 0.25f);
    rig.editor->parameterChanged (3, 0.75f);
    rig.editor->parameterChanged (5, 0.5f);
    EXPECT_TRUE (rig.view->takeScripts().empty());
    rig.editor->setAttached (true);
    // Index 5 is the highest and therefore comes last, so its script marks the end of the replay.
    ASSERT_TRUE (rig.view->pumpUntil (
        [&] {
            const auto scripts = rig.view->takeScripts();
            return ! scripts.empty() && scripts.back().find ("{id:5, value:0.500000}") != std::string::npos;
        },
        5s));
    const auto scripts = rig.view->takeScripts();
    ASSERT_GE (scripts.size(), 2u);
    // Index 3 comes first although index 5 was changed before it.
    EXPECT_NE (scripts[0].find ("{id:3, value:0.750000}"), std::string::npos) << scripts[0];
    for (const auto& script : scripts)
        EXPECT_EQ (script.find ("value:0.250000"), std::string::npos) << script;
}
} // namespace

namespace
{
TEST (EditorNotifications, OnlyTheWindowHooksCauseClosesThePresetMenu)
{
    EditorRig rig (false);
    for (int i = 0; i < 200 && rig.editor->getWebview() == nullptr; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    ASSERT_NE (rig.view, nullptr);
    // Four causes are sent but a single closing message is expected, so three of them must be
    // ignored. JUCE's own causes are 0 to 2; 3 lies outside them.
    for (const int cause : { 0, 1, 2, 3 })
        rig.editor->focusLost (juce::Component::FocusChangeType (cause));
    rig.editor->notifySigPathDidUpdateState();
    const std::vector<std::string> expected {
        "Native.onNativeNotify('closePresetMenu')",
        "Native.onNativeNotify('sigpath.didUpdateState')",
    };
    // The full list is compared, so a repeated closing message or any other script in between
    // would fail.
    EXPECT_EQ (rig.view->takeScripts(), expected);
}
} // namespace
