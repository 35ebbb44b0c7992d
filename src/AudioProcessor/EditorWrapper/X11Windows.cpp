#include "X11Windows.h"

#include "X11Connection.h"

#include <juce_events/juce_events.h>

#include <algorithm>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace X11Windows
{
namespace
{
using DisplayPtr = zunt::platform::X11DisplayPtr;
using zunt::platform::hasWindowClass;
using zunt::platform::openX11Display;

std::vector<Window> childrenOf (Display* display, Window window)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    std::vector<Window> list;
    if (XQueryTree (display, window, &root, &parent, &children, &count) != 0 && children != nullptr)
    {
        list.assign (children, children + count);
        XFree (children);
    }
    return list;
}

void findUnder (Display* display, Window window, const std::string& windowClass, Window& found)
{
    for (const Window child : childrenOf (display, window))
    {
        if (hasWindowClass (display, child, windowClass))
            found = child;
        findUnder (display, child, windowClass, found);
    }
}

Window parentIn (Display* display, Window window)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree (display, window, &root, &parent, &children, &count) == 0)
        return 0;
    if (children != nullptr)
        XFree (children);
    return parent;
}
} // namespace

WindowId findDescendant (WindowId window, const std::string& windowClass)
{
    DisplayPtr display = openX11Display();
    if (display == nullptr || window == 0)
        return 0;
    Window found = 0;
    findUnder (display.get(), Window (window), windowClass, found);
    return WindowId (found);
}

WindowId parentOf (WindowId window)
{
    DisplayPtr display = openX11Display();
    return display != nullptr && window != 0 ? WindowId (parentIn (display.get(), Window (window))) : 0;
}

WindowId rootWindow()
{
    DisplayPtr display = openX11Display();
    return display != nullptr ? WindowId (DefaultRootWindow (display.get())) : 0;
}

std::vector<WindowId> ancestorsOf (WindowId window, int count)
{
    std::vector<WindowId> list;
    DisplayPtr display = openX11Display();
    if (display == nullptr || window == 0)
        return list;
    const Window root = DefaultRootWindow (display.get());
    Window at = Window (window);
    while (int (list.size()) < count && (at = parentIn (display.get(), at)) != 0 && at != root)
        list.push_back (WindowId (at));
    return list;
}

bool embed (WindowId window, WindowId parent)
{
    DisplayPtr display = openX11Display();
    if (display == nullptr || window == 0 || parent == 0)
        return false;
    XReparentWindow (display.get(), Window (window), Window (parent), 0, 0);
    XMapWindow (display.get(), Window (window));
    XSync (display.get(), False);
    return true;
}

bool park (WindowId window)
{
    DisplayPtr display = openX11Display();
    if (display == nullptr || window == 0)
        return false;
    XUnmapWindow (display.get(), Window (window));
    XReparentWindow (display.get(), Window (window), DefaultRootWindow (display.get()), 0, 0);
    XSync (display.get(), False);
    return true;
}

bool isMapped (WindowId window)
{
    DisplayPtr display = openX11Display();
    XWindowAttributes attributes {};
    return display != nullptr && window != 0 && XGetWindowAttributes (display.get(), Window (window), &attributes) != 0
           && attributes.map_state != IsUnmapped;
}

struct FocusWatch::Connection
{
    DisplayPtr display = openX11Display();
    int descriptor = display != nullptr ? ConnectionNumber (display.get()) : -1;
};

FocusWatch::FocusWatch (Listener callback) : connection (std::make_unique<Connection>()), listener (std::move (callback))
{
    if (connection->descriptor >= 0)
        juce::LinuxEventLoop::registerFdCallback (connection->descriptor, [this] (int) { readEvents(); });
}

FocusWatch::~FocusWatch()
{
    if (connection->descriptor >= 0)
        juce::LinuxEventLoop::unregisterFdCallback (connection->descriptor);
}

bool FocusWatch::isConnected() const { return connection->display != nullptr; }

void FocusWatch::watch (WindowId window)
{
    if (! isConnected() || window == 0 || std::find (watched.begin(), watched.end(), window) != watched.end())
        return;
    watched.push_back (window);
    // Only this connection's interest: the window's owner keeps its own event selection.
    XSelectInput (connection->display.get(), Window (window), FocusChangeMask);
    // Waits until the server has it, so no focus change after this call goes unseen; what the
    // wait brought into the queue would not wake the event loop, so it is read here.
    XSync (connection->display.get(), False);
    readEvents();
}

void FocusWatch::unwatch (WindowId window)
{
    const auto found = std::find (watched.begin(), watched.end(), window);
    if (found == watched.end())
        return;
    watched.erase (found);
    XSelectInput (connection->display.get(), Window (window), NoEventMask);
    XSync (connection->display.get(), False);
    readEvents();
}

void FocusWatch::readEvents()
{
    Display* const display = connection->display.get();
    if (display == nullptr)
        return;
    while (XPending (display) > 0)
    {
        XEvent event {};
        XNextEvent (display, &event);
        if (event.type != FocusIn && event.type != FocusOut)
            continue;
        // Focus moving between a window and its children, or following the pointer, leaves the
        // window as active as it was.
        if (event.xfocus.detail == NotifyInferior || event.xfocus.detail == NotifyPointer
            || event.xfocus.mode == NotifyGrab || event.xfocus.mode == NotifyUngrab)
            continue;
        if (listener)
            listener (WindowId (event.xfocus.window), event.type == FocusIn);
    }
}
} // namespace X11Windows
