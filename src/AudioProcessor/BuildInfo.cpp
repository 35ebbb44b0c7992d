/*
 * Reports the compiled-in build identity and converts between 16-bit and byte text. The two
 * conversions are inverse only for ASCII: toNarrowString encodes UTF-8, while toWideString widens
 * each byte without decoding.
 */
#include "BuildInfo.h"

#ifndef ZUNT_MODULE_VERSION
#define ZUNT_MODULE_VERSION ""
#endif
#ifndef ZUNT_RESOURCE_ID
#define ZUNT_RESOURCE_ID ""
#endif

namespace BuildInfo
{
std::string logBuildInfo()
{
    return "Zunt Plugin version: " + getModuleVersion() + ", Built at: " + buildTime() + " " + buildDate();
}

std::string getModuleVersion()
{
    const std::string version = ZUNT_MODULE_VERSION;
    return version.empty() ? "1.0.0" : version;
}

std::string getResourceId()
{
    return ZUNT_RESOURCE_ID;
}

std::string buildTime()
{
    // Fixed when this source file is compiled, so a build that recompiles only other files keeps
    // the old time.
    return __TIME__;
}

std::string buildDate()
{
    return __DATE__;
}

std::string toNarrowString (const std::u16string& wide)
{
    std::string narrow;
    narrow.reserve (wide.size());
    for (const char16_t unit : wide)
    {
        const auto c = static_cast<unsigned> (unit);
        if (c < 0x80)
        {
            narrow += static_cast<char> (c);
        }
        else if (c < 0x800)
        {
            narrow += static_cast<char> (0xC0 | (c >> 6));
            narrow += static_cast<char> (0x80 | (c & 0x3F));
        }
        else
        {
            // The three bytes carry 4, 6 and 6 bits: 0x20AC becomes E2 82 AC.
            narrow += static_cast<char> (0xE0 | (c >> 12));
            narrow += static_cast<char> (0x80 | ((c >> 6) & 0x3F));
            narrow += static_cast<char> (0x80 | (c & 0x3F));
        }
    }
    return narrow;
}

std::u16string toWideString (const std::string& narrow)
{
    std::u16string wide;
    wide.reserve (narrow.size());
    // Going through unsigned char keeps bytes from 0x80 up from being sign-extended where char is
    // signed: 0xE9 becomes 0x00E9, not 0xFFE9.
    for (const char byte : narrow)
        wide += static_cast<char16_t> (static_cast<unsigned char> (byte));
    return wide;
}

void addTrailingBackslash (std::u16string& path)
{
    if (path.empty() || path.back() != u'\\')
        path += u'\\';
}
} // namespace BuildInfo
