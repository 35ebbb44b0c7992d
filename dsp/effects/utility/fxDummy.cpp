/*
 * Copies each channel unchanged, taking pending parameter writes first so that even a block
 * without samples collects them.
 */
#include "fxDummy.h"

#include <cstring>

namespace DSPLib
{
void fxDummy::process (ProcessBlock& block)
{
    applyPendingControlChanges();
    if (block.numSamples <= 0)
        return;
    for (int32_t c = 0; c < block.numChannels; ++c)
        if (block.in[c] != block.out[c])
            std::memmove (block.out[c], block.in[c], sizeof (float) * static_cast<size_t> (block.numSamples));
}
} // namespace DSPLib
