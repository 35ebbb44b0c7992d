#include "Log.h"

#include "DebugOutputManager.h"

void log (const char* file, int line, const char* format, ...)
{
    va_list args;
    va_start (args, format);
    getLogManager().log (file, line, format, args);
    va_end (args);
}

ILogManager& getLogManager()
{
    // Deliberately never deleted: static destructors elsewhere may still log at exit.
    static DebugOutputManager* const manager = new DebugOutputManager();
    return *manager;
}

namespace
{
// Builds the manager among the static initialisers, as the rest of the
// program expects; first use from an earlier initialiser builds it sooner.
[[maybe_unused]] ILogManager& builtAtStartup = getLogManager();
} // namespace
