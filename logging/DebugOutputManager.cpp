/*
 * Formats each log call into one text and passes it to the registered writers, of which its own
 * member is the first.
 */
#include "DebugOutputManager.h"

DebugOutputManager::DebugOutputManager()
{
    addWriter (&writer);
}

// The set ignores a writer added twice, so it still gets each line once.
void DebugOutputManager::addWriter (ILogWritter* newWriter)
{
    if (newWriter != nullptr)
        writers.insert (newWriter);
}

void DebugOutputManager::log (const char* file, int line, const char* format, va_list args)
{
    const auto text = formatter.format (file, line, format, args);

    for (auto* w : writers)
        w->write (text.c_str());
}
