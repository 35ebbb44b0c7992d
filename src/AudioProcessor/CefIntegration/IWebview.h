#pragma once

#include <string>

namespace juce
{
class Component;
}

class IWebview;

/** What a web view reports to its owner. Both calls come on the web view's pipe thread, one at
    a time. */
class IWebviewDelegate
{
public:
    virtual ~IWebviewDelegate() = default;

    /** The page's main frame has loaded the given address. */
    virtual void onPageLoaded (IWebview* sender, const std::string& url) {}

    /** A native call of the page (command name, JSON argument); the result is the page's reply
        (JSON text, or empty). Runs synchronously: the page waits for it. */
    virtual std::string onNativeCall (const std::string& name, const std::string& argument) { return {}; }
};

/** One HTML page shown by a page-host process: it starts the page host, carries the page's
    native calls to the delegate and the replies back, and sends scripts to the page.

    Order of use: create, setDelegate, start; executeScript any number of times from any
    thread; Stop; delete. The delegate must outlive Stop. */
class IWebview
{
public:
    /** A new web view, owned by the caller. */
    static IWebview* create();

    virtual ~IWebview() = default;

    /** Owner's thread. Starts the page host on the page; its window becomes a child of the
        parent component's native window (none: the page runs without a window). The flag is
        not used. */
    virtual void start (juce::Component* parent, const std::string& url, bool flag) = 0;

    /** The page host's window keeps its own size. */
    virtual void setBounds (int width, int height) = 0;

    /** Any thread. Sends a script to run in the page's main frame; returns the empty text.
        A script that cannot be sent (no page host yet or any more) is dropped and logged. */
    virtual std::string executeScript (const std::string& script) = 0;

    /** Before start: the delegate (not owned). */
    virtual void setDelegate (IWebviewDelegate* delegate) = 0;
    virtual IWebviewDelegate* getDelegate() const = 0;

    /** Owner's thread. Ends the page host and the pipe thread; always returns. */
    virtual void Stop() = 0;
};
