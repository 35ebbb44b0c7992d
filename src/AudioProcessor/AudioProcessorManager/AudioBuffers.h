#pragma once

#include "framework/FloatBuffer.h"

#include <cstdint>

namespace qm::audioprocessor
{
/** One block as a node sees it: numChannels entries in each array, all of the length of inputs[0].
    A node reads inputs and writes outputs (it may also change its inputs). dry is the input of the
    serial group that runs the node, as it was before any of that group's children changed it. */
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
