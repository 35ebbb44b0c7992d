// The editor's unit side against the threads that reach it: the unit's input, the connection's
// events and the page's notifier waits, while the editor goes.

#include "UnitEditorRig.h"

#include "RemoteNotifier.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

namespace unitlinktest
{
// Two threads keep sending while this one destroys the editor, so its teardown overlaps with
// input, status and disconnect events. A listener or lock released in the wrong order would show
// here as a crash or a hang.
TEST (UnitSideThreads, TheEditorGoesWhileTheUnitAndTheConnectionTalk)
{
    UnitEditorRig rig;
    rig.loadBlocks (R"([{"id":"zunt.glassypreamp"},{"id":"zunt.cab"}])");
    std::atomic<bool> running { true };
    std::thread unitTalk ([&] {
        for (int i = 0; running.load(); ++i)
        {
            // The controller value wraps after 127 to stay within seven bits, and the
            // notification's last byte alternates between 0 and 1.
            rig.unit().sendControlChange (0, kControllerOnCode2, i % 128);
            rig.unit().sendNotification (64, 10, uint8_t (i % 2));
            std::this_thread::yield();
        }
    });
    std::thread statusTalk ([&] {
        while (running.load())
        {
            rig.contextRig.events->notifyStatus (rig.contextRig.context);
            rig.contextRig.events->notifyDisconnect (rig.contextRig.context);
        }
    });
    // Twenty handled messages prove that traffic is really flowing before the editor goes.
    ASSERT_TRUE (rig.side().waitForHandledMessages (20, std::chrono::seconds (30)));
    // running is cleared only after this returns, so both threads are still sending during the
    // whole destruction.
    rig.editor.reset();
    running = false;
    unitTalk.join();
    statusTalk.join();

    // Nothing of the editor is left listening: the amp's blocks are no longer sent to the unit.
    rig.clearUnitRecords();
    // The block outlives the editor, and the records were just cleared, so a listener left on it
    // would show up as a recorded parameter.
    rig.block ("zunt.glassypreamp").setParam (3, 0.75f, nullptr);
    EXPECT_TRUE (rig.unitParameters().empty());
}

// Both waits are an hour long, so the test can finish only if close() ends them. close() may also
// run before either task has begun waiting, so a closed notifier has to refuse later waits too.
TEST (UnitSideThreads, ClosingTheNotifierEndsAWaitForTheWebview)
{
    RemoteNotifier notifier (RemoteNotifier::Waits { std::chrono::hours (1) });
    auto waiting = std::async (std::launch::async, [&] { return notifier.waitForWebview(); });
    auto sleeping = std::async (std::launch::async, [&] { return notifier.sleepFor (std::chrono::hours (1)); });
    notifier.close();
    EXPECT_FALSE (waiting.get());
    EXPECT_FALSE (sleeping.get());

    editortest::RecordingWebview view;
    // Closing is final: a web view set afterwards receives no script.
    notifier.setWebview (&view);
    notifier.notify ("Remote.ConnectStatusChanged");
    EXPECT_TRUE (view.takeScripts().empty());
}

TEST (UnitSideThreads, AWaitForTheWebviewIsBoundedAndEndsWhenItComes)
{
    RemoteNotifier bounded (RemoteNotifier::Waits { std::chrono::milliseconds (20) });
    EXPECT_FALSE (bounded.waitForWebview());

    RemoteNotifier notifier (RemoteNotifier::Waits { std::chrono::hours (1) });
    editortest::RecordingWebview view;
    auto waiting = std::async (std::launch::async, [&] {
        if (! notifier.waitForWebview())
            return false;
        notifier.notifyText ("Remote.AbnormallyDisconnect", "a'b");
        return true;
    });
    // The view may arrive before or after the task starts to wait, and waitForWebview() must
    // return true in both cases.
    notifier.setWebview (&view);
    EXPECT_TRUE (waiting.get());
    EXPECT_EQ (view.takeScripts(), std::vector<std::string> { "Native.onNativeNotify('Remote.AbnormallyDisconnect','a\\u0027b')" });
}
} // namespace unitlinktest
