#pragma once

#include <string>

/** Where the log files of the program, the plug-ins and the page host go: one folder per user,
    "Zunt/Log" under the XDG state home ($XDG_STATE_HOME when it is an absolute path, else
    "~/.local/state"). A shared temporary folder is not used: there another user could make the
    folder or plant a link where the log is about to be written.

    Threads: any; nothing is kept between calls. */
namespace LogFolder
{
/** The folder's path; nothing is created. Empty when no home folder is known. */
std::string userLogFolder();

/** The folder with any missing parents, made owner-only (0700); an existing folder of the user's
    with wider rights is narrowed to 0700. Empty (log nothing) when the path is a symbolic link,
    no folder, or owned by someone else. */
std::string prepare (const std::string& folder);

/** prepare (userLogFolder()). */
std::string prepareUserLogFolder();
} // namespace LogFolder
