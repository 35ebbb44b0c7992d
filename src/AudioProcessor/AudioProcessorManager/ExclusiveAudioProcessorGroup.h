#pragma once

#include "ParallelAudioProcessorGroup.h"

namespace qm::audioprocessor
{
/** A parallel group in which at most one child is active: activating a child makes it the current
    one and deactivates all others. With keep-one set, deactivating the current child activates
    another one instead of leaving none.

    Threads: the activation rules run on the thread that activates or deactivates a child. */
class ExclusiveAudioProcessorGroup : public ParallelAudioProcessorGroup
{
public:
    ExclusiveAudioProcessorGroup() = default;
    /** Takes the group's listeners off the children it still holds, which outlive it. */
    ~ExclusiveAudioProcessorGroup() override;

    /** Listens to the child's activation; an active child becomes the current one. */
    void insert (int index, AudioProcessor* child) override;
    /** Moves the listening from the old child to the new one; the new one is not made current, and
        the old one stops being current. */
    void set (int index, AudioProcessor* child) override;
    /** Stops listening to the child; when it was the current one there is none afterwards. */
    void remove (int index) override;

    /** Deactivates the current child and activates the new one (null: none). */
    void setCurrent (AudioProcessor* child);
    AudioProcessor* getCurrent() const { return current; }

    void setKeepOne (bool keep) { keepOne = keep; }
    bool isKeepOne() const { return keepOne; }

private:
    void listenTo (AudioProcessor* child);
    void forget (AudioProcessor* child);
    void onChildActivation (AudioProcessor* child);

    AudioProcessor* current = nullptr;
    bool keepOne = false;
    bool reentrant = false;
};
} // namespace qm::audioprocessor
