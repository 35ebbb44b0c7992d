// The "SigPath" and "Window" commands through the editor's dispatcher, on the processor's own
// current amp.

#include "QMAudioEditor.h"
#include "QMAudioProcessor.h"

#include "AmpModel.h"
#include "BlockModel.h"
#include "ProjectModel.h"
#include "QMVariant.h"
#include "SigPathModel.h"

#include "EditorTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Gives each test a processor and an editor of its own, so handles, block order and selection do
// not carry over from one test to the next.
class SigPathCommands : public ::testing::Test
{
protected:
    // The unique_ptr takes over the new object from createPluginFilter. Members are initialised in
    // the order of their declaration, so processor must stay declared before editor, which is
    // built on a reference to it.
    SigPathCommands()
        : processor (static_cast<QMAudioProcessor*> (createPluginFilter())),
          editor (std::make_unique<QMAudioEditor> (*processor, QMAudioEditor::Options {}))
    {
    }

    ~SigPathCommands() override
    {
        // The editor goes first because it was built on a reference to the processor.
        editor.reset();
        processor.reset();
    }

    SigPathModel& sigPath() { return *processor->getAppModel().project()->amp()->sigPath(); }

    /** The reply text, as the page receives it. */
    std::string call (const std::string& name, const std::string& argument)
    {
        return editor->onNativeCall (name, argument);
    }

    std::unique_ptr<QMAudioProcessor> processor;
    std::unique_ptr<QMAudioEditor> editor;
};

TEST_F (SigPathCommands, RepliesFollowThePathAndBadArgumentsAnswerNull)
{
    const int count = sigPath().blockCount();
    // Block 0 is dereferenced next, so a path without blocks must stop the test here.
    ASSERT_GE (count, 2);
    const std::string firstId = sigPath().blockAt (0)->getString ("id");
    struct Case
    {
        std::string name, argument, reply;
    };
    const std::string handle1 = "{\n   \"high\" : 0,\n   \"low\" : 1\n}\n";
    // The cases share one editor and their order matters: CreateFx has to return the handle that
    // GetFxOnPath gave out just before. The indexes lie just outside the range; with 3 blocks, 0
    // to 2 are valid and the cases ask for -1 and 3.
    const Case cases[] {
        { "SigPath.CountOfFxOnPath", "{}", std::to_string (count) + "\n" },
        { "SigPath.GetFxOnPath", "{\"index\":0}", handle1 },
        // The same block by type id: the same opaque handle, not a new one.
        { "SigPath.CreateFx", "{\"id\":\"" + firstId + "\"}", handle1 },
        { "SigPath.GetFxOnPath", "{\"index\":-1}", "null\n" },
        { "SigPath.GetFxOnPath", "{\"index\":" + std::to_string (count) + "}", "null\n" },
        { "SigPath.CreateFx", "{\"id\":\"no.such.block\"}", "null\n" },
        { "SigPath.CreateFx", "{}", "null\n" },
        { "SigPath.CreateFx", "{\"id\":{\"an\":\"object\"}}", "null\n" },
        { "SigPath.ExchangeFx", "{\"index1\":-1,\"index2\":0}", "null\n" },
        { "SigPath.GetSelectedFx", "{}", "{\n   \"id\" : \"\"\n}\n" },
        { "SigPath.Unknown", "{}", "null\n" },
        { "Window.SetSize", "{}", "null\n" },
        { "Remote.Anything", "{}", "null\n" },
        { "NoPointInTheName", "{}", "null\n" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name + " " + c.argument);
        EXPECT_EQ (call (c.name, c.argument), c.reply);
    }
    // The refused exchange left the order alone.
    EXPECT_EQ (sigPath().blockAt (0)->getString ("id"), firstId);
}

TEST_F (SigPathCommands, ExchangeSwapsTwoBlocksAndSelectedFxNamesTheSelection)
{
    // Pointers are kept instead of ids, so the checks below show that the same two objects changed
    // places and were not rebuilt.
    BlockModel* first = sigPath().blockAt (0);
    BlockModel* second = sigPath().blockAt (1);
    // A successful exchange answers null just as a refused one does, so only the path itself can
    // show that it happened.
    EXPECT_EQ (call ("SigPath.ExchangeFx", "{\"index1\":0,\"index2\":1}"), "null\n");
    EXPECT_EQ (sigPath().blockAt (0), second);
    EXPECT_EQ (sigPath().blockAt (1), first);

    sigPath().set ("selBlock", makeVariant ("zunt.preamp"), nullptr);
    EXPECT_EQ (call ("SigPath.GetSelectedFx", "{}"), "{\n   \"id\" : \"zunt.preamp\"\n}\n");
}

TEST_F (SigPathCommands, AutomationRememberedAgainDuringTheReplayIsKeptForTheNextAttach)
{
    // Not deleted here: the factory below hands it to the editor, and the test uses the raw
    // pointer only while that editor lives.
    auto* view = new editortest::RecordingWebview();
    QMAudioEditor::Options options;
    options.createWebview = [view] { return view; };
    options.pagePath = "/nonexistent/index.html";
    // The new editor is built before the assignment destroys the fixture's old one, so for a
    // moment two editors refer to the same processor.
    editor = std::make_unique<QMAudioEditor> (*processor, options);
    editor->startWebViewTimer();
    // The webview may not exist yet when the timer has just been started, so messages are pumped
    // until the editor has it, for five seconds at most.
    ASSERT_TRUE (view->pumpUntil ([&] { return editor->getWebview() != nullptr; }, std::chrono::seconds (5)));

    editor->setAttached (false);
    // The change arrives while the editor is detached. The value is one eighth, which a float
    // holds exactly, so its six decimals are 0.125000 without rounding.
    editor->parameterChanged (2, 0.125f);
    // A block is selected on the page at the attach: the change stays remembered.
    sigPath().set ("selBlock", makeVariant ("zunt.preamp"), nullptr);
    editor->setAttached (true);
    // The selection is cleared before the second attach, so the reason for holding the change back
    // is gone.
    sigPath().set ("selBlock", makeVariant (""), nullptr);
    editor->setAttached (true);
    EXPECT_TRUE (view->pumpUntil (
        [&] {
            // Other scripts may be recorded as well, so this looks for the id and value text in
            // each one instead of comparing the whole list.
            for (const auto& script : view->takeScripts())
                if (script.find ("{id:2, value:0.125000}") != std::string::npos)
                    return true;
            return false;
        },
        std::chrono::seconds (5)));
}
} // namespace
