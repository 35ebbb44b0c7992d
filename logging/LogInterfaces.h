#pragma once

#include <cstdarg>
#include <string>

// The three roles of the logging framework: a manager that takes every call,
// a formatter that turns one call into one line, and writers that deliver it.

class ILogWritter
{
public:
    virtual ~ILogWritter() = default;

    /** Any thread: delivers one finished line (NUL-terminated UTF-8). */
    virtual void write (const char* line) = 0;
};

class ILogFormatter
{
public:
    virtual ~ILogFormatter() = default;

    /** Any thread: the whole line for one call, newline included. */
    virtual std::string format (const char* file, int line, const char* format, va_list args) = 0;
};

class ILogManager
{
public:
    virtual ~ILogManager() = default;

    /** Construction time only: the writer set is read without a lock afterwards. */
    virtual void addWriter (ILogWritter* writer) = 0;

    /** Any thread: formats once and hands the line to every writer. */
    virtual void log (const char* file, int line, const char* format, va_list args) = 0;
};
