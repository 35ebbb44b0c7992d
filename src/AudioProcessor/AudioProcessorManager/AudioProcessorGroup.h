#pragma once

#include "AudioProcessor.h"
#include "ObservableVector.h"
#include "PublishedSnapshot.h"

#include <vector>

namespace qm::audioprocessor
{
/** A node that runs an ordered list of child nodes. The group is its own child list, and the list's
    lock is the group's lock: structural changes (set, insert, remove, swap) from control threads
    take it among themselves and while they tell the observers.

    The audio thread never takes the lock. Every change publishes an immutable copy of the new list,
    which the audio thread picks up at its next block, and returns only once the audio thread has
    left the list it replaces: the block in progress finishes on the old list, the next one runs the
    new list whole, and a removed child may be deleted as soon as remove returns. One audio thread
    runs a group at a time. The group owns none of its children. */
class AudioProcessorGroup : public AudioProcessor, public ObservableVector<AudioProcessor*>
{
public:
    using Children = std::vector<AudioProcessor*>;

    ~AudioProcessorGroup() override = default;

    /** Audio thread, lock-free: false at once while the group is inactive; otherwise the result of
        processChildren over the newest published list, with denormals flushed to zero (the group
        the audio callback runs first sets the mode for the whole block). */
    bool process (AudioBuffers& buffers) override;

    /** Configures the new child with the group's spec first (outside the lock) when the group has
        been prepared, so the audio thread never reaches an unconfigured child; a child added before
        that keeps its own spec until the group's next prepare. */
    void set (int index, AudioProcessor* child) override;
    void insert (int index, AudioProcessor* child) override;

protected:
    /** Not while processing: configures every child with the ProcessSpec, last child first. */
    void prepare (const ProcessSpec& spec) override;

    /** Audio thread, inside process: runs childrenInUse(). */
    virtual bool processChildren (AudioBuffers& buffers) = 0;

    /** Audio thread, inside processChildren only: the list this block runs. */
    const Children& childrenInUse() const { return liveChildren.inUse(); }

    /** Publishes the new list and waits until the audio thread has left the old one. */
    void elementsChanged (const Children& newElements) override;

private:
    void configureNewChild (AudioProcessor* child);

    PublishedSnapshot<Children> liveChildren;
};
} // namespace qm::audioprocessor
