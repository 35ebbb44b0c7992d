#pragma once

#include <cstdint>

namespace qm::audioprocessor
{
/** What a node is prepared for. Every node keeps its own copy (AudioProcessor::configure). */
struct ProcessSpec
{
    int32_t sampleRate = 0;
    /** Samples per block; 0 when unknown. Only used to size work buffers ahead of the first block. */
    int32_t bufferSize = 0;
    int32_t channels = 0;
};
} // namespace qm::audioprocessor
