#pragma once

#include "AudioBuffers.h"
#include "ProcessSpec.h"

#include <atomic>
#include <functional>
#include <map>
#include <vector>

namespace qm::audioprocessor
{
/** A node of the real-time chain: takes one block and writes its outputs.

    Threads: process runs on the audio thread. configure (and so prepare) runs on the preparing
    thread, never while the node processes. activate, deactivate and the listeners run on control
    threads; the active flag is read by the audio thread. */
class AudioProcessor
{
public:
    AudioProcessor() = default;
    virtual ~AudioProcessor() = default;

    AudioProcessor (const AudioProcessor&) = delete;
    AudioProcessor& operator= (const AudioProcessor&) = delete;

    /** Sets the active flag, then tells the activation listeners, even when it was already set. */
    virtual void activate();
    /** Clears the active flag, then tells the activation listeners, even when it was already clear. */
    virtual void deactivate();
    /** Audio thread: true when the outputs were written; false leaves them untouched and the caller
        must not use them. */
    virtual bool process (AudioBuffers& buffers) = 0;

    /** Copies the ProcessSpec into the node, then prepares the node for its own copy. The only way a node
        learns its spec: nothing calls prepare directly. */
    void configure (const ProcessSpec& spec);

    bool isActive() const { return active.load (std::memory_order_relaxed); }
    const ProcessSpec& getSpec() const { return spec; }

    /** Control thread: appends a callable to the owner's list; called on every activate and
        deactivate, owners in ascending key order, each owner's callables in the order added. */
    void addActivationListener (const void* owner, std::function<void()> listener);
    /** Control thread: forgets every callable of the owner. */
    void removeActivationListeners (const void* owner);

protected:
    /** Not while processing: reacts to a new spec. Nothing by default. */
    virtual void prepare (const ProcessSpec& newSpec) {}

private:
    void notifyActivationListeners();

    std::map<const void*, std::vector<std::function<void()>>> activationListeners;
    std::atomic<bool> active { false };
    ProcessSpec spec;
};
} // namespace qm::audioprocessor
