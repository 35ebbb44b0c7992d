#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

/** The few X11 window operations the editor wrapper needs on windows of any process (the page
    host's browser window above all). Each opens its own connection to the display named by
    DISPLAY, so none depends on JUCE's. Windows are X11 ids; 0 is none.

    Threads: any, one call at a time per caller (each call has its connection). */
namespace X11Windows
{
using WindowId = std::uintptr_t;

/** The last window, depth first, under window (itself excluded) whose WM_CLASS name or class is
    windowClass; 0 when none or no display. */
WindowId findDescendant (WindowId window, const std::string& windowClass);
/** The window's parent (the root for a top-level window); 0 when it has none. */
WindowId parentOf (WindowId window);
WindowId rootWindow();
/** The window's ancestors, nearest first, up to count, never the root. */
std::vector<WindowId> ancestorsOf (WindowId window, int count);

/** Makes window a child of parent at 0,0 and maps it (without asking for focus). */
bool embed (WindowId window, WindowId parent);
/** Unmaps window and makes it a child of the root, where it waits for the next embedding. */
bool park (WindowId window);
bool isMapped (WindowId window);

/** Focus changes of chosen windows, as the X server reports them: FocusIn and FocusOut of each
    watched window, without the moves between a window and its own children (the embedded page
    taking the keyboard is no loss of focus). Events arrive on the JUCE message thread through
    its event loop's descriptor callbacks.

    Threads: everything on the message thread. */
class FocusWatch
{
public:
    using Listener = std::function<void (WindowId window, bool gained)>;

    explicit FocusWatch (Listener listener);
    ~FocusWatch();

    /** Selects focus events of window (no effect when already watched or without a display). */
    void watch (WindowId window);
    void unwatch (WindowId window);
    /** Reads the events waiting on the connection (the event loop calls this). */
    void readEvents();
    bool isConnected() const;

    FocusWatch (const FocusWatch&) = delete;
    FocusWatch& operator= (const FocusWatch&) = delete;

private:
    struct Connection;
    std::unique_ptr<Connection> connection;
    Listener listener;
    std::vector<WindowId> watched;
};
} // namespace X11Windows
