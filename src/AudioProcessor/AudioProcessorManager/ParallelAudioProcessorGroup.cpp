/*
 * Mixes the children by addition: each child that produces writes buffers.outputs, its result is
 * added to the accumulators, and the totals are copied back once the last child has run. The
 * accumulators are cleared for each block, so nothing carries over.
 */
#include "ParallelAudioProcessorGroup.h"

namespace qm::audioprocessor
{
void ParallelAudioProcessorGroup::prepare (const ProcessSpec& spec)
{
    if (spec.bufferSize > 0)
        accumulators.reserve (spec.channels, spec.bufferSize);
    AudioProcessorGroup::prepare (spec);
}

bool ParallelAudioProcessorGroup::processChildren (AudioBuffers& buffers)
{
    const int32_t channels = groupChannelCount (buffers);
    const int32_t numSamples = buffers.getNumSamples();
    for (int32_t c = channels - 1; c >= 0; --c)
        accumulators.sizeChannel (c, numSamples).clear();

    bool produced = false;
    const Children& children = childrenInUse();
    for (auto child = children.rbegin(); child != children.rend(); ++child)
    {
        if (! (*child)->process (buffers))
            continue;
        produced = true;
        for (int32_t c = 0; c < channels; ++c)
        {
            const DSPLib::FloatBuffer& output = buffers.outputs[c];
            DSPLib::FloatBuffer& sum = accumulators[c];
            // A channel whose output size differs from its accumulator is left out of the sum,
            // which keeps the loop below inside both buffers.
            if (output.getSize() != sum.getSize())
                continue;
            for (int32_t s = 0; s < sum.getSize(); ++s)
                sum[s] += output[s];
        }
    }

    if (! produced)
        return false;
    for (int32_t c = channels - 1; c >= 0; --c)
        copySamples (accumulators[c], buffers.outputs[c]);
    return true;
}
} // namespace qm::audioprocessor
