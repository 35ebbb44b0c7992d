#pragma once

#include "LogInterfaces.h"

#include <cstdint>
#include <string>

/** What a log line records about its moment: the local time as text and the
    calling process and thread. */
struct LogStamp
{
    std::string timeText;
    std::uint64_t processId = 0;
    std::uint64_t threadId = 0;

    /** The calling thread's stamp, taken now. */
    static LogStamp now();
};

/** Builds the log line
        "[<time>][<pid>:<tid>] <message>\t[<file name>:<line>]\n"
    with both ids in lower-case hexadecimal and the time as "5 Dec 2026 4:07:09pm". A message
    ends at its first NUL byte, so the line stays one C string for the writers. */
class DefaultLogFormatter : public ILogFormatter
{
public:
    /** Longest message kept, in bytes; a longer one is cut, never inside a UTF-8 character. */
    static constexpr std::size_t maxMessageBytes = 2047;

    std::string format (const char* file, int line, const char* format, va_list args) override;

    /** The line for a given stamp: the whole formatter apart from the clock and the ids. */
    static std::string formatLine (const LogStamp& stamp, const char* file, int line, const char* format, va_list args);

    /** Local date and 12-hour time with seconds, as "5 Dec 2026 4:07:09pm". */
    static std::string timeText (std::int64_t millisSinceEpoch);
};
