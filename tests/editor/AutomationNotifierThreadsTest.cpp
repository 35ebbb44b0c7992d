#include "AutomationNotifier.h"

#include "EditorTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using namespace std::chrono_literals;

std::size_t countOf (const std::vector<std::string>& scripts, const std::string& part)
{
    std::size_t n = 0;
    for (const auto& script : scripts)
        n += script.find (part) != std::string::npos ? 1 : 0;
    return n;
}

TEST (AutomationNotifier, ChangesQueuedBeforeOnePassGiveOneScriptPerIndexWithTheLastValue)
{
    editortest::RecordingWebview view;
    AutomationNotifier notifier (&view);
    for (int i = 1; i <= 10; ++i)
        notifier.addChange (3, float (i) / 20.0f);
    notifier.addChange (1, 0.25f);
    ASSERT_TRUE (notifier.waitAndTake());
    notifier.sendAll();
    const std::vector<std::string> expected {
        "Native.onNativeNotify('audioProcessor.mainPanelParamChanged',{id:1, value:0.250000})",
        "Native.onNativeNotify('audioProcessor.mainPanelParamChanged',{id:3, value:0.500000})",
    };
    EXPECT_EQ (view.takeScripts(), expected);
}

TEST (AutomationNotifierThreads, TenChangesWithinOnePeriodGiveOneScriptWithTheLastValue)
{
    editortest::RecordingWebview view;
    AutomationNotifier notifier (&view);
    AutomationNotifyThread thread (notifier, 300ms);
    thread.begin();
    notifier.addChange (3, 0.1f);
    // The first pass goes out at once; the ten changes land in the pause after it.
    ASSERT_TRUE (view.pumpUntil ([&] { return view.takeScripts().size() == 1; }, 5s));
    for (int i = 1; i <= 10; ++i)
        notifier.addChange (3, float (i) / 10.0f);
    ASSERT_TRUE (view.pumpUntil ([&] { return view.takeScripts().size() >= 2; }, 5s));
    std::this_thread::sleep_for (20ms);
    const auto scripts = view.takeScripts();
    ASSERT_EQ (scripts.size(), 2u);
    EXPECT_NE (scripts[1].find ("{id:3, value:1.000000}"), std::string::npos) << scripts[1];
    EXPECT_EQ (countOf (scripts, "value:0.100000"), 1u);
}

TEST (AutomationNotifierThreads, EndingWakesTheThreadOutOfEitherWait)
{
    for (const bool afterAPass : { false, true })
    {
        SCOPED_TRACE (afterAPass);
        editortest::RecordingWebview view;
        AutomationNotifier notifier (&view);
        // A period far longer than any test: only the wake-up can end the pause.
        auto thread = std::make_unique<AutomationNotifyThread> (notifier, std::chrono::hours (1));
        thread->begin();
        if (afterAPass)
        {
            notifier.addChange (0, 1.0f);
            ASSERT_TRUE (view.pumpUntil ([&] { return view.takeScripts().size() == 1; }, 5s));
        }
        thread.reset();
        EXPECT_EQ (view.takeScripts().size(), afterAPass ? 1u : 0u);
    }
}
} // namespace
