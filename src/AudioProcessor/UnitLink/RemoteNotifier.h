#pragma once

#include <json/json.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

class IWebview;

/** The one sender of the page's "Remote" events. The unit's threads may raise an event before the
    editor has made its web view: they wait for it, polling, but never longer than a bound, after
    which the event is dropped with a log line. Closing ends every wait at once and drops every
    later event, so the editor can go while a unit thread still holds this object.

    Threads: any. The web view is only called under the lock, so clearing it waits for a script
    being sent. Held by shared reference by the editor's unit side and the threads it starts. */
class RemoteNotifier
{
public:
    struct Waits
    {
        /** The longest wait for the web view. */
        std::chrono::milliseconds limit { 30000 };
    };

    explicit RemoteNotifier (Waits waits);

    /** Any thread: the web view to send to (null: none, after any script being sent has gone). */
    void setWebview (IWebview* view);
    /** Any thread: no more scripts; waiting threads return. */
    void close();
    bool isClosed() const;

    /** Any thread: waits for the web view, polling; false after the bound (logged) or once closed. */
    bool waitForWebview();
    /** Any thread: sleeps, returning early (false) when closed. */
    bool sleepFor (std::chrono::milliseconds time);

    /** Any thread: "Native.onNativeNotify('<event>')" and its forms with a JSON payload or a text
        payload (quoted as a script string); dropped without a web view or once closed. */
    void notify (const std::string& event);
    void notify (const std::string& event, const Json::Value& payload);
    void notifyText (const std::string& event, const std::string& text);
    /** Any thread: a whole script, dropped as above. */
    void send (const std::string& script);

private:
    const Waits waits;
    mutable std::mutex lock;
    std::condition_variable changed;
    IWebview* webview = nullptr;
    bool closed = false;
};
