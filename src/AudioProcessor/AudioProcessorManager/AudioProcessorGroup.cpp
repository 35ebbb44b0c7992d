/*
 * Edits a group's child list on control threads and runs it on the audio thread: set and insert
 * configure the incoming child before the base list stores it, elementsChanged publishes the
 * changed list, and process runs the newest published one.
 */
#include "AudioProcessorGroup.h"

#include "framework/FlushDenormals.h"

namespace qm::audioprocessor
{
bool AudioProcessorGroup::process (AudioBuffers& buffers)
{
    if (! isActive())
        return false;
    const DSPLib::ScopedFlushDenormals flushDenormals;
    // Held until processChildren returns, because childrenInUse reads the list this pins.
    const PublishedSnapshot<Children>::Hold hold (liveChildren);
    return processChildren (buffers);
}

void AudioProcessorGroup::elementsChanged (const Children& newElements)
{
    liveChildren.publish (newElements);
}

void AudioProcessorGroup::prepare (const ProcessSpec& spec)
{
    for (int i = size() - 1; i >= 0; --i)
        at (i)->configure (spec);
}

void AudioProcessorGroup::configureNewChild (AudioProcessor* child)
{
    if (getSpec().channels != 0)
        child->configure (getSpec());
}

void AudioProcessorGroup::set (int index, AudioProcessor* child)
{
    configureNewChild (child);
    ObservableVector::set (index, child);
}

void AudioProcessorGroup::insert (int index, AudioProcessor* child)
{
    configureNewChild (child);
    ObservableVector::insert (index, child);
}
} // namespace qm::audioprocessor
