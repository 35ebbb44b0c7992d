#pragma once

// Finding windows on an X server as the server sees them, for tests that look at the windows of
// the program or of its page host. Test programs that include this link X11. Any thread, each
// with its own connection.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string>
#include <vector>

namespace testsupport::x11
{
/** The window's WM_CLASS class (not its instance name); empty when it has none. */
inline std::string windowClassOf (Display* display, Window window)
{
    XClassHint hint {};
    if (XGetClassHint (display, window, &hint) == 0)
        return {};
    const std::string name = hint.res_class != nullptr ? hint.res_class : "";
    XFree (hint.res_name);
    XFree (hint.res_class);
    return name;
}

/** The window's title. JUCE writes it as UTF-8, which XFetchName does not return. */
inline std::string titleOf (Display* display, Window window)
{
    XTextProperty title {};
    std::string text;
    if (XGetWMName (display, window, &title) != 0 && title.value != nullptr)
        text.assign (reinterpret_cast<const char*> (title.value), title.nitems);
    if (title.value != nullptr)
        XFree (title.value);
    return text;
}

/** The window's children, bottom first; none when it has gone. */
inline std::vector<Window> childrenOf (Display* display, Window window)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    std::vector<Window> found;
    if (XQueryTree (display, window, &root, &parent, &children, &count) != 0)
        found.assign (children, children + count);
    if (children != nullptr)
        XFree (children);
    return found;
}

/** The children of window whose WM_CLASS class is windowClass, bottom first. */
inline std::vector<Window> childrenOfClass (Display* display, Window window, const std::string& windowClass)
{
    std::vector<Window> found;
    for (const Window child : childrenOf (display, window))
        if (windowClassOf (display, child) == windowClass)
            found.push_back (child);
    return found;
}

/** The first child of window with that WM_CLASS class; 0 when there is none. */
inline Window findChildOfClass (Display* display, Window window, const std::string& windowClass)
{
    const auto found = childrenOfClass (display, window, windowClass);
    return found.empty() ? 0 : found.front();
}

/** The first window below under, depth first (a window before its children), with that WM_CLASS
    class; 0 when there is none. */
inline Window findDescendantOfClass (Display* display, Window under, const std::string& windowClass)
{
    Window found = 0;
    for (const Window child : childrenOf (display, under))
        if (found == 0)
            found = windowClassOf (display, child) == windowClass ? child : findDescendantOfClass (display, child, windowClass);
    return found;
}
} // namespace testsupport::x11
