#pragma once

#include <string>

/** Starts a program on one path or address (an installer, a folder, a web page) without waiting
    for it: the program runs on detached from this process, so no child is left to reap. The path
    goes as an argument, never as script text, so no character in it can change the command.
    Any thread. */
namespace DetachedLauncher
{
/** The desktop's opener of files, folders and addresses. */
inline constexpr const char* kDesktopOpener = "xdg-open";

/** True when the program exists and was started with the path as its one argument. */
bool start (const std::string& program, const std::string& path);
} // namespace DetachedLauncher
