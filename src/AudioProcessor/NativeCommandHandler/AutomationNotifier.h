#pragma once

#include <juce_core/juce_core.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>

class IWebview;

/** Turns host automation of the panel parameters into page notifications, one value per index:
    host threads queue changes, the notify thread takes them in passes and sends every index
    queued since the notifier was made, each with its latest value, in ascending index order.

    Threads: addChange on any thread (the lock is held only for the map work); waitAndTake and
    sendAll on the notify thread alone; stop on the owner's. */
class AutomationNotifier
{
public:
    /** Scripts go to the web view (not owned; may be null). */
    explicit AutomationNotifier (IWebview* webview);

    /** Any thread: the latest value of index, and wakes the notify thread. */
    void addChange (int index, float value);

    /** Notify thread: waits until a change is queued or stop() ran; moves the pending changes
        into the sending map. False when stopped. */
    bool waitAndTake();

    /** Notify thread: one script per entry of the sending map. */
    void sendAll();

    /** Any thread: ends every wait of waitAndTake, now and later. */
    void stop();

private:
    IWebview* webview;
    std::mutex lock;
    std::condition_variable changed;
    bool changePending = false;
    bool stopped = false;
    std::map<int, float> pending;
    std::map<int, float> sending; // notify thread only
};

/** Runs the notifier: one pass, then a pause of at least the period (so at most one batch per
    period reaches the page), until stopped. Stopping wakes it out of either wait and joins it;
    it is never cut off inside a pass. */
class AutomationNotifyThread : private juce::Thread
{
public:
    static constexpr std::chrono::milliseconds kDefaultPeriod { 70 };

    /** The notifier is not owned and must outlive the thread. */
    AutomationNotifyThread (AutomationNotifier& notifier, std::chrono::milliseconds period = kDefaultPeriod);
    /** Stops and joins. */
    ~AutomationNotifyThread() override;

    /** Owner's thread. */
    void begin();
    /** Owner's thread: wakes the thread out of any wait and joins it. */
    void end();

private:
    void run() override;

    AutomationNotifier& notifier;
    const std::chrono::milliseconds period;
};
