/*
 * Chains the children by alternating between the group's outputs and scratch, so each producing
 * child reads the previous producer's result without a copy in between.
 */
#include "SerialAudioProcessorGroup.h"

namespace qm::audioprocessor
{
void SerialAudioProcessorGroup::prepare (const ProcessSpec& spec)
{
    if (spec.bufferSize > 0)
    {
        scratch.reserve (spec.channels, spec.bufferSize);
        dryCopies.reserve (spec.channels, spec.bufferSize);
    }
    AudioProcessorGroup::prepare (spec);
}

bool SerialAudioProcessorGroup::processChildren (AudioBuffers& buffers)
{
    const int32_t channels = groupChannelCount (buffers);
    const int32_t numSamples = buffers.getNumSamples();
    for (int32_t c = channels - 1; c >= 0; --c)
    {
        scratch.sizeChannel (c, numSamples);
        dryCopies.sizeChannel (c, numSamples);
    }

    DSPLib::FloatBuffer* const sets[2] = { buffers.outputs, scratch.data() };
    int k = 0;
    bool produced = false;

    // Taken before a child runs, so dry stays as it was even if a child writes over the input
    // storage.
    for (int32_t c = channels - 1; c >= 0; --c)
        copySamples (buffers.inputs[c], dryCopies.sizeChannel (c, buffers.inputs[c].getSize()));

    AudioBuffers childBuffers { channels, buffers.inputs, buffers.outputs, dryCopies.data() };
    for (AudioProcessor* child : childrenInUse())
    {
        if (! child->process (childBuffers))
            continue;
        produced = true;
        childBuffers.inputs = sets[k];
        childBuffers.outputs = sets[1 - k];
        k = 1 - k;
    }

    if (! produced)
        return false;
    // The flip after each producer makes k tell where the last result lies: after one producer k
    // is 1 and it is in the outputs, after two k is 0 and it must be copied from scratch.
    if (k == 0)
        for (int32_t c = channels - 1; c >= 0; --c)
            copySamples (scratch[c], buffers.outputs[c]);
    return true;
}
} // namespace qm::audioprocessor
