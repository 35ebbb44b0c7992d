#pragma once

#include <string>

#include <sys/types.h>

// Embedding another process's top-level X11 window into a window of ours, found by its
// WM_CLASS and the process that owns it.
namespace zunt::platform
{
/** True when an X display can be opened (DISPLAY set and reachable). */
bool isX11DisplayAvailable();

/** Waits at most timeoutMs for a viewable top-level window of the process ownerPid whose
    WM_CLASS (name or class part) is windowClass, then makes it a child of parentWindow at 0,0
    with the given size and shows it. Returns the embedded window's id, 0 when no such window
    appeared, the parent does not exist or the display cannot be opened. */
unsigned long embedTopLevelWindow (unsigned long parentWindow, const std::string& windowClass, pid_t ownerPid,
                                   int width, int height, int timeoutMs);
} // namespace zunt::platform
