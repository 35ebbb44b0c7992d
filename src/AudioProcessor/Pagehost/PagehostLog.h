#pragma once

#include <string>

/** The log folder shared with the program: the user's own (see LogFolder). */
std::string getLogFolder();

/** Sends glog's files to the log folder (made owner-only when missing), written through at once;
    to standard error when the folder cannot be trusted. */
void initPagehostLog (const char* programName);
void shutdownPagehostLog();
