#include "RemoteNotifier.h"

#include "IWebview.h"
#include "Log.h"
#include "PageScript.h"

RemoteNotifier::RemoteNotifier (Waits chosen) : waits (chosen) {}

void RemoteNotifier::setWebview (IWebview* view)
{
    {
        const std::lock_guard<std::mutex> guard (lock);
        webview = view;
    }
    changed.notify_all();
}

void RemoteNotifier::close()
{
    {
        const std::lock_guard<std::mutex> guard (lock);
        closed = true;
        webview = nullptr;
    }
    changed.notify_all();
}

bool RemoteNotifier::isClosed() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return closed;
}

bool RemoteNotifier::waitForWebview()
{
    std::unique_lock<std::mutex> guard (lock);
    // setWebview and close wake the wait.
    if (! changed.wait_for (guard, waits.limit, [this] { return closed || webview != nullptr; }))
    {
        log (__FILE__, __LINE__, "[ERROR] no web view after %lld ms: the unit event is dropped", (long long) waits.limit.count());
        return false;
    }
    return ! closed;
}

bool RemoteNotifier::sleepFor (std::chrono::milliseconds time)
{
    std::unique_lock<std::mutex> guard (lock);
    return ! changed.wait_for (guard, time, [this] { return closed; });
}

void RemoteNotifier::notify (const std::string& event) { send (PageScript::notify (event)); }

void RemoteNotifier::notify (const std::string& event, const Json::Value& payload)
{
    send (PageScript::notify (event, payload));
}

void RemoteNotifier::notifyText (const std::string& event, const std::string& text)
{
    send ("Native.onNativeNotify(" + PageScript::quote (event) + "," + PageScript::quote (text) + ")");
}

void RemoteNotifier::send (const std::string& script)
{
    const std::lock_guard<std::mutex> guard (lock);
    if (closed || webview == nullptr)
        return;
    webview->executeScript (script);
}
