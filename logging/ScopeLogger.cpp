#include "Log.h"

ScopeLogger::ScopeLogger (const char* sourceFile, int sourceLine, const char* scopeName)
    : text (scopeName != nullptr ? scopeName : ""), file (sourceFile), line (sourceLine)
{
    ::log (file, line, "-->\t%s", text.c_str());
}

ScopeLogger::~ScopeLogger()
{
    ::log (file, line, "<--\t%s", text.c_str());
}
