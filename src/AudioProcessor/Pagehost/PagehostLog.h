#pragma once

#include <string>

/** The log folder shared with the program: "Zunt/Log" in the temporary folder. */
std::string getLogFolder();

/** Sends glog's files to the log folder (made when missing), written through at once. */
void initPagehostLog (const char* programName);
void shutdownPagehostLog();
