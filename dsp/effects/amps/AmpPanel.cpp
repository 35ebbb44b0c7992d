/*
 * Turns raw panel values into choice indices and switch texts.
 */
#include "AmpPanel.h"

#include <algorithm>

namespace DSPLib
{
namespace AmpPanelRows
{
    int32_t choiceOf (float x, int32_t count)
    {
        // With count 3, 0.002 becomes 2.5 and truncates to 2, while 1.0 becomes 1000 and is held
        // to 2. count must be at least 1.
        return std::clamp (int32_t (double (x) * 1000.0 + 0.5), int32_t (0), count - 1);
    }

    std::wstring onOffText (float x) { return x > 0.5f ? L"On" : L"Off"; }
    std::wstring brightText (float x) { return x > 0.5f ? L"Bright On" : L"Bright Off"; }
    std::wstring boostText (float x) { return x > 0.5f ? L"Boost On" : L"Boost Off"; }
    std::wstring deepText (float x) { return x > 0.5f ? L"Deep On" : L"Deep Off"; }
} // namespace AmpPanelRows
} // namespace DSPLib
