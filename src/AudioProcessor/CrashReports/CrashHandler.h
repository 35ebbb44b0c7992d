#pragma once

#include <string>

/** The process's crash handler: on a fatal signal whose faulting instruction lies inside our own
    module (the plug-in library or the program), it writes a small text report into the report
    folder, then hands the signal on to whatever handler was there before (the host's, a
    sanitizer's, or the default that ends the process). Crashes elsewhere are left to those
    handlers untouched. Reports are sent at the next start (CrashReportUploader).

    Inside the signal handler only async-signal-safe calls are made (open, write, close, time,
    getpid, sigaction, raise and the preloaded backtrace); everything it needs (paths, module
    bounds, the fixed fields) is prepared by install.

    Threads: install and uninstall on one thread at a time (the processor's constructor and
    destructor, counted, so several plug-in instances share one installation). The handler runs
    on the crashing thread, on an alternate stack when that thread has one (install gives the
    installing thread one; prepareThread others, so a stack overflow can still be reported). */
namespace CrashHandler
{
struct Setup
{
    /** Where reports go (made if missing). */
    std::string reportFolder;
    /** Any address inside the module whose crashes are ours; null: the module holding this library. */
    const void* moduleAnchor = nullptr;
    /** Our module's four-part version; a module of version 1.0.0 (a developer's build) reports nothing. */
    std::string moduleVersion;
};

/** Installs (or counts one more user of) the handler; false when it could not be installed. */
bool install (const Setup& setup);
/** One user fewer; the last puts back the handlers that were there before, where ours still are. */
void uninstall();
/** Gives the calling thread an alternate signal stack of its own unless it has one. */
void prepareThread();
} // namespace CrashHandler
