#pragma once

#include "NativeCommandHandler.h"

#include <string>

/** The page's facts about the running program and its system switches: build and version texts,
    the plug-in format, the operating system and host, processing on and off, the processing
    format, the application model as JSON, logging, the system's "open", alerts, key presses for
    the host window, the clipboard, the page set's version check and the web services' addresses.

    "Native.Open" opens only http(s) addresses and existing folders of the user's home, never a
    file (which the system might run). "AudioProcessorManager.SetSystemParam" goes through the
    processor's own gated preparation and takes only the rates and channel counts it supports.

    Threads: the pipe thread under the model lock, except what shows or reaches a window (alert,
    key presses, clipboard), which runs on the message thread. */
class ApplicationCommands : public NativeCommandHandler
{
public:
    ApplicationCommands();

    /** Any thread: whether "Native.Open" may open the target. */
    static bool mayOpen (const std::string& target);
    /** Any thread: whether the installed page set's id (the text of its "res.id") belongs to a
        build with the built-in id: that id not empty and the text equal to it or sorting after. */
    static bool resourceVersionMatches (const std::string& installedId, const std::string& builtInId);
    /** Any thread: the web services' base addresses {"api", "store", "riffhaven"}. */
    static Json::Value serverUrls (bool staging);
};
