#pragma once

#include "LogInterfaces.h"

/** Hands each line to JUCE's current logger (the debugger output while none is installed). */
class JuceLogWritter : public ILogWritter
{
public:
    void write (const char* line) override;

    /** Prints the message and "\t[<file name>:<line>]\n" to standard output;
        a console trace that bypasses the manager. */
    virtual void print (const char* file, int line, const char* format, va_list args);
};
