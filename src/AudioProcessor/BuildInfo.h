#pragma once

#include <string>

/** What build is running, and the program's two text forms. The module version and the page set's
    identity are compiled in: JUCE on this platform reads no version from a binary. Any thread. */
namespace BuildInfo
{
/** "Zunt Plugin version: " + getModuleVersion() + ", Built at: " + build time + " " + build date. */
std::string logBuildInfo();
/** The module's four-part version ("1.4.2.2057"); "1.0.0" when the build gave none. */
std::string getModuleVersion();
/** The 40-digit identity of the page set this build belongs to (the page set's "res.id"). */
std::string getResourceId();
/** The compile time "hh:mm:ss" and date "Mmm dd yyyy" of the build information itself. */
std::string buildTime();
std::string buildDate();

/** 16-bit text to UTF-8, each unit on its own (a surrogate half becomes three bytes). */
std::string toNarrowString (const std::u16string& wide);
/** One 16-bit unit per byte, no decoding. */
std::u16string toWideString (const std::string& narrow);
/** Appends '\' unless the path already ends with one. */
void addTrailingBackslash (std::u16string& path);
} // namespace BuildInfo
