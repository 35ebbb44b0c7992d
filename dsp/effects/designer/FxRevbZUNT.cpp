/*
 * Reports channel mode 2 and ignores a null mode pointer.
 */
#include "FxRevbZUNT.h"

namespace DSPLib
{
FxRevbZUNT::FxRevbZUNT() = default;

void FxRevbZUNT::getChannelMode (int32_t* mode)
{
    if (mode != nullptr)
        *mode = 2;
}
} // namespace DSPLib
