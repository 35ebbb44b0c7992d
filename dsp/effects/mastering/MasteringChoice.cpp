/*
 * Looks a value up in a table of ten exact floats; a larger count is cut to the table, and a NaN
 * matches nothing.
 */
#include "MasteringChoice.h"

namespace DSPLib
{
namespace
{
    constexpr float kChoices[] { 0.0f, 0.001f, 0.002f, 0.003f, 0.004f, 0.005f, 0.006f, 0.007f, 0.008f, 0.009f };
} // namespace

int32_t exactChoice (float value, int32_t count)
{
    for (int32_t n = 0; n < count && n < int32_t (std::size (kChoices)); ++n)
        if (value == kChoices[n])
            return n;
    return -1;
}
} // namespace DSPLib
