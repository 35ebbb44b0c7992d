#pragma once

#include <chrono>
#include <string>
#include <vector>

#include <sys/types.h>

/** How the browser is shown. */
struct ChromiumOptions
{
    bool headless = true;     // no window at all (no display, or no parent window)
    std::string windowClass;  // WM_CLASS of the browser window when it has one
    int width = 860;
    int height = 630;
};

/** One Chromium browser process driven through its DevTools pipe, with a new empty profile
    of its own in the temporary folder, deleted again when it has ended. */
class ChromiumProcess
{
public:
    /** The setting that names the browser's executable (a path, or a name looked up on PATH). */
    static constexpr const char* kExecutableSetting = "ZUNT_CHROMIUM";

    /** The empty page a shown browser opens on. The application mode takes only a real
        document: with "about:blank" the browser falls back to a window with tabs and an
        address bar. */
    static constexpr const char* kStartPage = "data:text/html,";

    /** The browser's executable: the setting when it is set, else "chromium" or
        "chromium-browser" on PATH. Empty when none is found. */
    static std::string locateExecutable();

    /** The browser's switches for these options, the profile folder and whether we run as
        root (the only case in which its sandbox is turned off). */
    static std::vector<std::string> buildArguments (const ChromiumOptions& options, const std::string& profileFolder,
                                                    bool runningAsRoot);

    ChromiumProcess() = default;
    /** Ends the browser (see finish) when it still runs. */
    ~ChromiumProcess();

    /** Starts the browser; false (logged) when it cannot be started. */
    bool start (const std::string& executable, const ChromiumOptions& options);

    pid_t getProcessId() const { return pid; }

    /** Our ends of the DevTools pipe; the caller takes them over (they are -1 afterwards here). */
    int takeCommandWriteEnd();
    int takeEventReadEnd();

    /** Waits at most grace for the browser to end by itself, then kills it; reclaims it and
        deletes its profile. */
    void finish (std::chrono::milliseconds grace);

    ChromiumProcess (const ChromiumProcess&) = delete;
    ChromiumProcess& operator= (const ChromiumProcess&) = delete;

private:
    pid_t pid = 0;
    std::string profileFolder;
    int commandWriteEnd = -1;
    int eventReadEnd = -1;
};
