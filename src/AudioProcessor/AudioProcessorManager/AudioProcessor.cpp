#include "AudioProcessor.h"

namespace qm::audioprocessor
{
void AudioProcessor::activate()
{
    active.store (true, std::memory_order_relaxed);
    notifyActivationListeners();
}

void AudioProcessor::deactivate()
{
    active.store (false, std::memory_order_relaxed);
    notifyActivationListeners();
}

void AudioProcessor::configure (const ProcessSpec& newSpec)
{
    spec = newSpec;
    prepare (spec);
}

void AudioProcessor::addActivationListener (const void* owner, std::function<void()> listener)
{
    activationListeners[owner].push_back (std::move (listener));
}

void AudioProcessor::removeActivationListeners (const void* owner)
{
    activationListeners.erase (owner);
}

void AudioProcessor::notifyActivationListeners()
{
    for (const auto& [owner, listeners] : activationListeners)
        for (const auto& listener : listeners)
            listener();
}
} // namespace qm::audioprocessor
