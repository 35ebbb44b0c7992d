/*
 * Carries parameter changes from host threads to the page through two maps. Host threads write
 * into the pending map under the lock; the notify thread moves that map into its own sending map
 * and runs the scripts with the lock released, so a slow page doesn't hold up a host thread.
 */
#include "AutomationNotifier.h"

#include "IWebview.h"
#include "Log.h"
#include "PageScript.h"

AutomationNotifier::AutomationNotifier (IWebview* view) : webview (view) {}

void AutomationNotifier::addChange (int index, float value)
{
    {
        const std::lock_guard<std::mutex> guard (lock);
        pending[index] = value;
        changePending = true;
    }
    changed.notify_all();
}

bool AutomationNotifier::waitAndTake()
{
    std::unique_lock<std::mutex> guard (lock);
    changed.wait (guard, [this] { return changePending || stopped; });
    // Stopping wins over queued changes: what is still pending then is not sent.
    if (stopped)
        return false;
    // Merged, not replaced: after index 3 in one pass and index 5 in the next, the second pass
    // sends both.
    for (const auto& [index, value] : pending)
        sending[index] = value;
    pending.clear();
    changePending = false;
    return true;
}

void AutomationNotifier::sendAll()
{
    if (webview == nullptr)
        return;
    for (const auto& [index, value] : sending)
        webview->executeScript (PageScript::mainPanelParamChanged (index, value));
}

void AutomationNotifier::stop()
{
    {
        // Set under the lock, so a waiter can't miss it between testing its condition and falling
        // asleep.
        const std::lock_guard<std::mutex> guard (lock);
        stopped = true;
    }
    changed.notify_all();
}

AutomationNotifyThread::AutomationNotifyThread (AutomationNotifier& owner, std::chrono::milliseconds pause)
    : juce::Thread ("AutomationNotifyThread"), notifier (owner), period (pause)
{
}

AutomationNotifyThread::~AutomationNotifyThread() { end(); }

void AutomationNotifyThread::begin() { startThread (juce::Thread::Priority::normal); }

void AutomationNotifyThread::end()
{
    // The thread may be in either of two waits: stop() ends the one for a change, notify() the
    // pause. The notifier stays stopped, so a later begin() would end at once.
    signalThreadShouldExit();
    notifier.stop();
    notify();
    stopThread (-1);
}

void AutomationNotifyThread::run()
{
    log (__FILE__, __LINE__, "start AutomationNotifyThread..");
    while (! threadShouldExit() && notifier.waitAndTake())
    {
        notifier.sendAll();
        wait (int (period.count()));
    }
}
