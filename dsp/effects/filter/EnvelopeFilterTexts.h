#pragma once

#include <string>

namespace DSPLib
{
/** The mode words of the envelope filters, compared in double precision as the design choice is:
    "LP" below 0.35, "BP" below 0.45, "HP" below 0.65, else highest (the band with dry). */
std::wstring envelopeModeText (float value, const wchar_t* highest);
} // namespace DSPLib
