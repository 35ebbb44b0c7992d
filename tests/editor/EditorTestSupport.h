#pragma once

// A web view that records what the editor sends and answers, around a real one or none.

#include "DesktopServices.h"
#include "IWebview.h"
#include "MessageLoopWait.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace editortest
{
using namespace std::chrono_literals;

struct Call
{
    std::string name, argument, reply;
};

/** Records the scripts sent to it and, when it wraps a real web view, every native call with the
    reply the editor gave. Without an inner web view it only records scripts. */
class RecordingWebview : public IWebview, private IWebviewDelegate
{
public:
    explicit RecordingWebview (IWebview* inner = nullptr) : inner (inner) {}
    ~RecordingWebview() override = default;

    void start (juce::Component* parent, const std::string& url, bool flag) override
    {
        if (inner)
            inner->start (parent, url, flag);
    }
    void setBounds (int, int) override {}
    std::string executeScript (const std::string& script) override
    {
        {
            const std::lock_guard<std::mutex> guard (lock);
            scripts.push_back (script);
        }
        changed.notify_all();
        return inner ? inner->executeScript (script) : std::string();
    }
    void setDelegate (IWebviewDelegate* editor) override
    {
        delegate = editor;
        if (inner)
            inner->setDelegate (this);
    }
    IWebviewDelegate* getDelegate() const override { return delegate; }
    void Stop() override
    {
        if (inner)
            inner->Stop();
    }

    std::vector<std::string> takeScripts() const
    {
        const std::lock_guard<std::mutex> guard (lock);
        return scripts;
    }
    std::vector<Call> takeCalls() const
    {
        const std::lock_guard<std::mutex> guard (lock);
        return calls;
    }

    /** Runs the message loop until the predicate over this view holds or the time is up. */
    bool pumpUntil (const std::function<bool()>& done, std::chrono::milliseconds timeout)
    {
        return testsupport::runMessageLoopUntil (done, timeout, 5ms);
    }

    bool hasCall (const std::string& name) const
    {
        for (const auto& call : takeCalls())
            if (call.name == name)
                return true;
        return false;
    }

    std::size_t callCount() const { return takeCalls().size(); }

private:
    std::string onNativeCall (const std::string& name, const std::string& argument) override
    {
        const std::string reply = delegate->onNativeCall (name, argument);
        {
            const std::lock_guard<std::mutex> guard (lock);
            calls.push_back ({ name, argument, reply });
        }
        changed.notify_all();
        return reply;
    }

    std::unique_ptr<IWebview> inner;
    IWebviewDelegate* delegate = nullptr;
    mutable std::mutex lock;
    std::condition_variable changed;
    std::vector<std::string> scripts;
    std::vector<Call> calls;
};
} // namespace editortest


namespace editortest
{
/** Desktop services without a desktop: records what the commands asked for and answers the
    dialogs with the path set beforehand (empty: the user cancels). */
class FakeDesktop : public IDesktopServices
{
public:
    void open (const std::string& target) override { record ("open " + target); }
    void showAlert (const std::string& message) override { record ("alert " + message); }
    void copyToClipboard (const std::string& text) override
    {
        const std::lock_guard<std::mutex> guard (lock);
        clipboard = text;
    }
    std::string textFromClipboard() override
    {
        const std::lock_guard<std::mutex> guard (lock);
        return clipboard;
    }
    bool chooseFileToOpen (const std::string& initial, const std::string& filter, std::string& chosen) override
    {
        return choose ("open dialog", initial, filter, chosen);
    }
    bool chooseFileToSave (const std::string& initial, const std::string& filter, std::string& chosen) override
    {
        return choose ("save dialog", initial, filter, chosen);
    }

    void answerDialogsWith (const std::string& path)
    {
        const std::lock_guard<std::mutex> guard (lock);
        dialogAnswer = path;
    }
    std::vector<std::string> takeRequests()
    {
        const std::lock_guard<std::mutex> guard (lock);
        return requests;
    }
    /** Whether each request ran on the message thread. */
    bool allOnMessageThread() const { return onMessageThread; }
    /** Runs at every request, on its thread (set before the requests start). */
    std::function<void()> duringRequest;

private:
    void record (const std::string& request)
    {
        const std::lock_guard<std::mutex> guard (lock);
        requests.push_back (request);
        onMessageThread = onMessageThread && juce::MessageManager::getInstance()->isThisTheMessageThread();
        if (duringRequest)
            duringRequest();
    }
    bool choose (const std::string& kind, const std::string& initial, const std::string& filter, std::string& chosen)
    {
        record (kind + " " + initial + " " + filter);
        const std::lock_guard<std::mutex> guard (lock);
        chosen = dialogAnswer;
        return ! dialogAnswer.empty();
    }

    std::mutex lock;
    std::vector<std::string> requests;
    std::string clipboard;
    std::string dialogAnswer;
    std::atomic<bool> onMessageThread { true };
};
} // namespace editortest
