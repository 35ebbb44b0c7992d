#pragma once

#include "AudioProcessor.h"
#include "ObservableVector.h"

namespace qm::audioprocessor
{
/** A node that runs an ordered list of child nodes. The group is its own child list, and the list's
    lock is the group's lock: the audio thread holds it while the children run, and structural
    changes (set, insert, remove, swap) from other threads take it, so they wait for the block in
    progress and the audio thread never sees a half-changed list. An outer group's lock is always
    taken before an inner one's. The group owns none of its children. */
class AudioProcessorGroup : public AudioProcessor, public ObservableVector<AudioProcessor*>
{
public:
    ~AudioProcessorGroup() override = default;

    /** Audio thread: false at once, without the lock, while the group is inactive; otherwise the
        result of processChildren under the lock. */
    bool process (AudioBuffers& buffers) override;

    /** Configures the new child with the group's spec first (outside the lock) when the group has
        been prepared, so the audio thread never reaches an unconfigured child; a child added before
        that keeps its own spec until the group's next prepare. */
    void set (int index, AudioProcessor* child) override;
    void insert (int index, AudioProcessor* child) override;

protected:
    /** Configures every child with the ProcessSpec, last child first, without the lock. */
    void prepare (const ProcessSpec& spec) override;

    /** Audio thread, under the group's lock. */
    virtual bool processChildren (AudioBuffers& buffers) = 0;

private:
    void configureNewChild (AudioProcessor* child);
};
} // namespace qm::audioprocessor
