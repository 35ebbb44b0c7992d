/*
 * Turns a mode value into its display word; as a double, 0.35f lies just below 0.35 and so reads
 * "LP".
 */
#include "EnvelopeFilterTexts.h"

namespace DSPLib
{
std::wstring envelopeModeText (float value, const wchar_t* highest)
{
    const double m = double (value);
    if (m < 0.35)
        return L"LP";
    if (m < 0.45)
        return L"BP";
    if (m < 0.65)
        return L"HP";
    return highest;
}
} // namespace DSPLib
