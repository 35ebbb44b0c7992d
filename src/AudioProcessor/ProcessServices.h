#pragma once

#include <memory>
#include <string>

class PendingCrashUpload;

/** What every instance in one process shares and only one may own: the user's network settings,
    the crash handler, the start-up upload of the reports an earlier crash left (and the message
    that tells the user about them), and the poster the editors send their usage reports through.

    The standalone program holds it for its whole run; in a plug-in the processors share it, the
    first one made opening it and the last one gone closing it. Processors made directly, with no
    plug-in or program around them (the tests), open none, so they never reach a network.

    Threads: acquire, and the release of the last holder, on the message or the host's control
    thread (each processor's construction and destruction). */
class ProcessServices
{
public:
    /** The process's services, opened by the first caller. */
    static std::shared_ptr<ProcessServices> acquire();
    /** Whether any holder keeps them open now. Any thread. */
    static bool isOpen();

    /** The user folder's file the network settings are read from. */
    static std::string networkSettingsPath();

    ~ProcessServices();
    ProcessServices (const ProcessServices&) = delete;
    ProcessServices& operator= (const ProcessServices&) = delete;

private:
    ProcessServices();

    bool crashHandlerInstalled = false;
    std::unique_ptr<PendingCrashUpload> crashUpload;
};
