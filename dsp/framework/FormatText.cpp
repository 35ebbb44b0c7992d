#include "FormatText.h"

#include <algorithm>
#include <cstdarg>
#include <cwchar>
#include <vector>

namespace DSPLib
{
namespace
{
    constexpr size_t kMaxTextLength = 2047;
    // vswprintf reports overflow and encoding errors alike as -1, so a larger buffer is tried
    // before giving up; this bound keeps a broken format from growing it without end.
    constexpr size_t kLargestScratch = size_t (1) << 20;
} // namespace

std::wstring formatText (const wchar_t* format, ...)
{
    if (format == nullptr)
        return {};

    std::vector<wchar_t> buffer (kMaxTextLength + 1, L'\0');
    for (;;)
    {
        va_list args;
        va_start (args, format);
        const int written = std::vswprintf (buffer.data(), buffer.size(), format, args);
        va_end (args);

        if (written >= 0)
            return std::wstring (buffer.data(), std::min (static_cast<size_t> (written), kMaxTextLength));

        if (buffer.size() >= kLargestScratch)
            return {};
        buffer.assign (buffer.size() * 4, L'\0');
    }
}
} // namespace DSPLib
