#pragma once

#include "AudioProcessorGroup.h"
#include "ChannelBuffers.h"

namespace qm::audioprocessor
{
/** Runs every child on the same block and writes the sum of what they produced. */
class ParallelAudioProcessorGroup : public AudioProcessorGroup
{
public:
    ~ParallelAudioProcessorGroup() override = default;

protected:
    /** Not while processing (the parent's prepare, or before the group is reachable): sizes the
        accumulators for spec.bufferSize (when given), then configures the children. */
    void prepare (const ProcessSpec& spec) override;
    bool processChildren (AudioBuffers& buffers) override;

private:
    ChannelBuffers accumulators;
};
} // namespace qm::audioprocessor
