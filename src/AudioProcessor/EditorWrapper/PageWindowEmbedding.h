#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

class QMAudioEditor;

/** The X11 side of one showing of a processor's page: the editor wrapper that a host (or the
    standalone window) gets owns one. Once the wrapper has a native window, the page host's
    browser window (another process's X11 window) is moved into it: taken from where the last
    showing parked it, or, on the first showing, made there by the page host when the editor
    starts its web view. When the showing ends, the browser window is unmapped and parked under
    the root window, so the page keeps running and the next showing has it again at once: one
    page host per processor for good.

    While at least one showing exists, the focus of the window that holds it (its native window,
    that window's parent and two further ancestors) is followed through the X server's focus
    events: gaining and losing it reach the editor as focusGained / focusLost with cause 3.

    Threads: the message thread only (JUCE timers, component destruction, the event loop). */
class PageWindowEmbedding : private juce::Timer
{
public:
    static constexpr const char* kBrowserWindowClass = "CefBrowserWindow";
    /** The focus cause of the window watch, which the editor tells from the others. */
    static constexpr int kWindowFocusCause = 3;

    /** holder: the wrapper component that shows the editor (and outlives this object). Checks
        for its native window 1 ms from now, then every 10 ms until there is one. */
    PageWindowEmbedding (juce::Component& holder, QMAudioEditor& editor);
    /** Parks the browser window unless it is parked already, and stops following the focus. */
    ~PageWindowEmbedding() override;

    /** The native window the browser window went into (0 before). */
    std::uintptr_t getNativeWindow() const { return nativeWindow; }

    /** How many showings the focus watch follows now (process-wide). */
    static int countFollowedEmbeddings();

    PageWindowEmbedding (const PageWindowEmbedding&) = delete;
    PageWindowEmbedding& operator= (const PageWindowEmbedding&) = delete;

private:
    void timerCallback() override;

    juce::Component& holder;
    QMAudioEditor& editor;
    std::uintptr_t nativeWindow = 0;
};
