#pragma once

#include "AudioProcessorGroup.h"
#include "ChannelBuffers.h"

namespace qm::audioprocessor
{
/** Runs its children one after another. The first child that produces output reads the group's
    input and writes the group's output, the next reads that and writes the scratch buffers, the
    next writes the output again, and so on; a child that returns false is skipped. Every child sees
    the group's input, as it was before the first child ran, as dry. */
class SerialAudioProcessorGroup : public AudioProcessorGroup
{
public:
    ~SerialAudioProcessorGroup() override = default;

protected:
    /** Not while processing (the parent's prepare, or before the group is reachable): sizes the
        work buffers for spec.bufferSize (when given), then configures the children. */
    void prepare (const ProcessSpec& spec) override;
    bool processChildren (AudioBuffers& buffers) override;

private:
    ChannelBuffers scratch;
    ChannelBuffers dryCopies;
};
} // namespace qm::audioprocessor
