#pragma once

#include <memory>
#include <string>

#include <X11/Xlib.h>

// A connection of our own to the X display and the window tests our X11 code shares; no part
// depends on JUCE's connection.
namespace zunt::platform
{
struct X11DisplayCloser
{
    void operator() (Display* display) const { XCloseDisplay (display); }
};

/** A display connection that closes itself. Threads: any, one owner. */
using X11DisplayPtr = std::unique_ptr<Display, X11DisplayCloser>;

/** A new connection to the display named by DISPLAY; null when it cannot be opened. Any thread. */
X11DisplayPtr openX11Display();

/** True when window's WM_CLASS name or class part is windowClass. Thread of the connection. */
bool hasWindowClass (Display* display, Window window, const std::string& windowClass);
} // namespace zunt::platform
