#pragma once

#include "LogInterfaces.h"

#include <string>

/** Any thread: the application's one logging call. Every call becomes one line
    handed to every writer of the process-wide manager. Pass the caller's own
    source path and line: log (__FILE__, __LINE__, "on block %s added", id). */
void log (const char* file, int line, const char* format, ...) __attribute__ ((format (printf, 3, 4)));

/** Any thread: the process-wide manager. It is built on first use and never
    destroyed, so code running in other files' static constructors or
    destructors can log safely. */
ILogManager& getLogManager();

/** Traces a scope: logs "-->\t<name>" when built and "<--\t<name>" when
    destroyed, both with the given source path and line. */
class ScopeLogger
{
public:
    ScopeLogger (const char* file, int line, const char* scopeName);
    virtual ~ScopeLogger();

    ScopeLogger (const ScopeLogger&) = delete;
    ScopeLogger& operator= (const ScopeLogger&) = delete;

private:
    // The name is copied: a caller may pass a temporary's text.
    std::string text;
    const char* file;
    int line;
};
