#include "X11Embedding.h"

#include "X11Connection.h"

#include <atomic>
#include <chrono>
#include <thread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace zunt::platform
{
namespace
{
// Xlib's default error handler ends the process; a window that vanishes between finding it
// and moving it must only make the embedding fail.
std::atomic<int> lastXError { 0 };

int recordXError (Display*, XErrorEvent* event)
{
    lastXError = event->error_code;
    return 0;
}

/** The _NET_WM_PID of the window, or 0 when it has none. */
pid_t windowOwner (Display* display, Window window)
{
    const Atom pidAtom = XInternAtom (display, "_NET_WM_PID", True);
    if (pidAtom == None)
        return 0;

    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    pid_t owner = 0;
    if (XGetWindowProperty (display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &remaining, &data)
            == Success
        && data != nullptr && format == 32 && count == 1)
        owner = pid_t (*reinterpret_cast<unsigned long*> (data));
    if (data != nullptr)
        XFree (data);
    return owner;
}

bool isViewable (Display* display, Window window)
{
    XWindowAttributes attributes {};
    return XGetWindowAttributes (display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

/** Looks at the root's children and one level below them (a window manager's frames). */
Window findWindow (Display* display, Window under, const std::string& windowClass, pid_t ownerPid, int depth)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree (display, under, &root, &parent, &children, &count) == 0)
        return 0;

    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i)
    {
        const Window candidate = children[i];
        const pid_t owner = windowOwner (display, candidate);
        if (hasWindowClass (display, candidate, windowClass) && (owner == 0 || owner == ownerPid) && isViewable (display, candidate))
            found = candidate;
        else if (depth > 0)
            found = findWindow (display, candidate, windowClass, ownerPid, depth - 1);
    }
    if (children != nullptr)
        XFree (children);
    return found;
}
} // namespace

bool isX11DisplayAvailable()
{
    return openX11Display() != nullptr;
}

unsigned long embedTopLevelWindow (unsigned long parentWindow, const std::string& windowClass, pid_t ownerPid,
                                   int width, int height, int timeoutMs)
{
    const X11DisplayPtr display = openX11Display();
    if (display == nullptr || parentWindow == 0)
        return 0;

    XSetErrorHandler (recordXError);
    lastXError = 0;

    XWindowAttributes parentAttributes {};
    if (XGetWindowAttributes (display.get(), Window (parentWindow), &parentAttributes) == 0 || lastXError != 0)
        return 0;

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);
    Window window = 0;
    while ((window = findWindow (display.get(), DefaultRootWindow (display.get()), windowClass, ownerPid, 1)) == 0)
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return 0;
        std::this_thread::sleep_for (std::chrono::milliseconds (20));
    }

    lastXError = 0;
    XReparentWindow (display.get(), window, Window (parentWindow), 0, 0);
    XMoveResizeWindow (display.get(), window, 0, 0, unsigned (width), unsigned (height));
    XMapRaised (display.get(), window);
    XSync (display.get(), False);
    return lastXError == 0 ? window : 0;
}
} // namespace zunt::platform
