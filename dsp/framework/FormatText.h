#pragma once

#include <string>

namespace DSPLib
{
/** printf-style formatting of wide text, at most 2047 characters; longer output is cut, not lost.
    The formats follow glibc: in a wide format "%s" takes narrow text and "%ls" wide text. */
std::wstring formatText (const wchar_t* format, ...);
} // namespace DSPLib
