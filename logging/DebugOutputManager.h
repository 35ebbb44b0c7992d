#pragma once

#include "DefaultLogFormatter.h"
#include "JuceLogWritter.h"
#include "LogInterfaces.h"

#include <set>

/** The process-wide log manager: formats each call once and hands the line to
    every writer. It takes no lock: formatting works on the caller's stack and
    the writer set is fixed once the manager is built. */
class DebugOutputManager : public ILogManager
{
public:
    DebugOutputManager();

    void addWriter (ILogWritter* writer) override;
    void log (const char* file, int line, const char* format, va_list args) override;

private:
    DefaultLogFormatter formatter;
    std::set<ILogWritter*> writers; // not owned; ordered by address
    JuceLogWritter writer;
};
