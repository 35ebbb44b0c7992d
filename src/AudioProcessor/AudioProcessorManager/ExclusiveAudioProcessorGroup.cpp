/*
 * Keeps the children of a parallel group mutually exclusive by listening to their activation. A
 * listener goes on before its child enters the list and comes off before the child leaves it. A
 * switch starts either in setCurrent, which mutes the callback with a flag, or at a child itself,
 * which onChildActivation answers by updating the same current pointer.
 */
#include "ExclusiveAudioProcessorGroup.h"

namespace qm::audioprocessor
{
ExclusiveAudioProcessorGroup::~ExclusiveAudioProcessorGroup()
{
    for (int i = size() - 1; i >= 0; --i)
        at (i)->removeActivationListeners (this);
}

void ExclusiveAudioProcessorGroup::listenTo (AudioProcessor* child)
{
    child->addActivationListener (this, [this, child] { onChildActivation (child); });
}

void ExclusiveAudioProcessorGroup::forget (AudioProcessor* child)
{
    child->removeActivationListeners (this);
    // A child that left the list may be deleted: never deactivate it later as "the previous one".
    if (child == current)
        current = nullptr;
}

void ExclusiveAudioProcessorGroup::insert (int index, AudioProcessor* child)
{
    listenTo (child);
    if (child->isActive())
        setCurrent (child);
    AudioProcessorGroup::insert (index, child);
}

void ExclusiveAudioProcessorGroup::set (int index, AudioProcessor* child)
{
    forget (at (index));
    listenTo (child);
    AudioProcessorGroup::set (index, child);
}

void ExclusiveAudioProcessorGroup::remove (int index)
{
    forget (at (index));
    AudioProcessorGroup::remove (index);
}

void ExclusiveAudioProcessorGroup::setCurrent (AudioProcessor* child)
{
    if (child == current)
        return;
    // Both calls below can come back through onChildActivation; without the flag, switching off
    // the old child under keep-one would pick a replacement midway.
    reentrant = true;
    if (current != nullptr)
        current->deactivate();
    current = child;
    if (current != nullptr)
        current->activate();
    reentrant = false;
}

void ExclusiveAudioProcessorGroup::onChildActivation (AudioProcessor* child)
{
    if (reentrant)
        return;

    if (child->isActive() && child != current)
    {
        // Set before the loop: siblings switched off there re-enter this method, and as none of
        // them is current, keep-one does not react to them.
        current = child;
        for (int i = size() - 1; i >= 0; --i)
            if (at (i) != child)
                at (i)->deactivate();
        return;
    }

    // Only the current child switching off matters now, and only with keep-one set.
    if (! keepOne || child->isActive() || child != current)
        return;
    // Searches from the end: with A, B, C in the list and C switched off, B takes over. An only
    // child simply stays off.
    for (int i = size() - 1; i >= 0; --i)
    {
        if (at (i) != current)
        {
            setCurrent (at (i));
            return;
        }
    }
}
} // namespace qm::audioprocessor
