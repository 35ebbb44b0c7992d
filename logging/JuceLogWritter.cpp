#include "JuceLogWritter.h"

#include "LogSourceName.h"

#include <juce_core/juce_core.h>

#include <cstdio>

void JuceLogWritter::write (const char* line)
{
    juce::Logger::writeToLog (juce::String::fromUTF8 (line != nullptr ? line : ""));
}

void JuceLogWritter::print (const char* file, int line, const char* format, va_list args)
{
    // Written straight to the stream, so no output length is cut; the stream
    // lock keeps a message and its suffix together.
    flockfile (stdout);
    std::vfprintf (stdout, format, args);
    std::fprintf (stdout, "\t[%s:%d]\n", sourceFileName (file), line);
    funlockfile (stdout);
}
