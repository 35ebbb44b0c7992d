#pragma once

#include "framework/FloatBuffer.h"

#include <cstdint>

namespace qm::audioprocessor
{
/** One block as a node sees it: numChannels entries in each array, all of the length of inputs[0].
    A node reads inputs and dry and writes outputs; it never writes inputs or dry, which its siblings
    in a parallel group and the later children of its serial group read too. dry is the input of the
    serial group that runs the node, as that group was given it. */
struct AudioBuffers
{
    /** The arrays that callers and groups provide hold this many entries. */
    static constexpr int32_t kMaxChannels = 8;

    int32_t numChannels = 0;
    DSPLib::FloatBuffer* inputs = nullptr;
    DSPLib::FloatBuffer* outputs = nullptr;
    DSPLib::FloatBuffer* dry = nullptr;

    /** The block length: the size of the first input channel (0 without channels). */
    int32_t getNumSamples() const
    {
        return numChannels > 0 && inputs != nullptr ? inputs[0].getSize() : 0;
    }
};
} // namespace qm::audioprocessor
