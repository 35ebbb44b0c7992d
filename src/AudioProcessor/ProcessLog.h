#pragma once

#include <memory>
#include <string>

/** The process's log file, shared by every processor instance: the first instance opens it and
    makes it JUCE's current logger, the last one to go closes it, so instances that come and go in
    one host never take another's logger away.

    Threads: any thread; acquiring and releasing are serialised by a lock of their own. */
class ProcessLog
{
public:
    /** The user's log folder (LogFolder). */
    static std::string folder();
    /** The shared log, opened when no instance holds it. */
    static std::shared_ptr<ProcessLog> acquire();

    ~ProcessLog();

    ProcessLog (const ProcessLog&) = delete;
    ProcessLog& operator= (const ProcessLog&) = delete;

private:
    struct Writer;
    ProcessLog();

    std::unique_ptr<Writer> writer;
};
