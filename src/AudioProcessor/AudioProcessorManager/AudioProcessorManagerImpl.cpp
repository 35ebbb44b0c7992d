/*
 * Builds one instance's fixed chain and runs it block by block. The constructor links the nodes
 * into root, prepare reconfigures them with the gate closed, and process enters the gate, runs
 * root, trims the outputs and applies at most one fade. Muting reaches process only through
 * muteState: setMuted writes the flag together with a pending fade, and takePendingFade consumes
 * that fade once. A path that has entered the gate must leave it before returning.
 */
#include "AudioProcessorManagerImpl.h"

#include "ChannelRemapping.h"

#include "ChannelBuffers.h"
#include "Decibels.h"
#include "Log.h"

#include <algorithm>

namespace qm::zunt
{
IAudioProcessorManager* createAudioProcessorManager()
{
    return new AudioProcessorManagerImpl();
}

AudioProcessorManagerImpl::AudioProcessorManagerImpl()
    : noiseGate (BlockImpl::create (kNoiseGateId, nullptr)),
      roomControl (BlockImpl::create (kRoomControlId, nullptr)),
      humReduction (BlockImpl::create (kHumReductionId, nullptr)),
      outputTrim (dbToGain (kOutputTrimDb))
{
    ScopeLogger scope (__FILE__, __LINE__, "qm::zunt::AudioProcessorManagerImpl::AudioProcessorManagerImpl");
    log (__FILE__, __LINE__, "setup audio processing");
    setupAudioProcessing();
}

// root is declared after the nodes it links, so it is destroyed first and its raw child pointers
// do not outlive the nodes.
AudioProcessorManagerImpl::~AudioProcessorManagerImpl()
{
    ScopeLogger scope (__FILE__, __LINE__, "qm::zunt::AudioProcessorManagerImpl::~AudioProcessorManagerImpl");
}

void AudioProcessorManagerImpl::setupAudioProcessing()
{
    ScopeLogger scope (__FILE__, __LINE__, "qm::zunt::AudioProcessorManagerImpl::setupAudioProcessing");
    auto append = [this] (audioprocessor::AudioProcessor* node) { root.insert (root.size(), node); };

    inputLevel.activate();
    append (&inputLevel);
    humReduction->activate();
    append (humReduction.get());
    noiseGate->activate();
    append (noiseGate.get());
    sigPath.activate();
    append (&sigPath);
    roomControl->activate();
    append (roomControl.get());
    outputLevel.activate();
    append (&outputLevel);
    root.activate();
}

void AudioProcessorManagerImpl::prepare (const audioprocessor::ProcessSpec* spec)
{
    if (spec == nullptr)
        return;
    // Locked before the gate closes and released after it opens again, so a second preparing
    // thread cannot touch the gate while the first still has it closed.
    std::lock_guard<std::mutex> preparing (prepareMutex);
    audioprocessor::ScopedClosedGate closed (gate);
    root.configure (*spec);
}

bool AudioProcessorManagerImpl::process (audioprocessor::AudioBuffers* buffers)
{
    if (buffers == nullptr || ! isActive())
        return true;
    if (! gate.tryEnter())
    {
        // Being prepared: the chain's state is in flux, so nothing of it is heard.
        silence (*buffers);
        return true;
    }

    // Taken only once the gate is entered, so a block refused during prepare leaves the fade
    // pending for a later one.
    const uint8_t fade = takePendingFade();
    // A pending fade-out still runs the chain for one block although kMuted is already set;
    // silence starts with the block after it.
    if (fade == 0 && (muteState.load() & kMuted) != 0)
    {
        silence (*buffers);
        gate.leave();
        return true;
    }

    // The standalone program's channel remapping wraps the root group, inside the trim.
    IChannelRemapping* const remapping = getChannelRemapping();
    if (remapping != nullptr)
        remapping->preProcess (*buffers);
    const bool produced = root.process (*buffers);
    if (remapping != nullptr)
        remapping->postProcess (*buffers);

    const int32_t channels = audioprocessor::groupChannelCount (*buffers);
    for (int32_t c = channels - 1; c >= 0; --c)
    {
        float* const out = buffers->outputs[c].getData();
        for (int32_t i = 0, n = buffers->outputs[c].getSize(); i < n; ++i)
            out[i] *= outputTrim;
    }
    if (fade != 0)
        applyFade (*buffers, fade == kFadeIn);

    gate.leave();
    return produced;
}

void AudioProcessorManagerImpl::setMuted (bool muted)
{
    uint8_t state = muteState.load();
    uint8_t next;
    do
    {
        // From 0, muting stores 1 | 4 = 5. Before a block takes that fade, unmuting stores 2,
        // while muting a second time stores plain 1. A failed exchange reloads state, so the fade
        // is worked out again from the newest flag.
        const bool wasMuted = (state & kMuted) != 0;
        // A change fades over the next block; the same value again cancels a fade still pending.
        const uint8_t fade = muted == wasMuted ? 0 : (wasMuted ? kFadeIn : kFadeOut);
        next = static_cast<uint8_t> ((muted ? kMuted : 0) | fade);
    } while (! muteState.compare_exchange_weak (state, next));
}

bool AudioProcessorManagerImpl::isMuted() const
{
    return (muteState.load() & kMuted) != 0;
}

uint8_t AudioProcessorManagerImpl::takePendingFade()
{
    uint8_t state = muteState.load();
    // A failed exchange reloads state, so the loop ends with 0 if setMuted has cancelled the fade
    // meanwhile.
    while ((state & (kFadeIn | kFadeOut)) != 0)
        if (muteState.compare_exchange_weak (state, static_cast<uint8_t> (state & kMuted)))
            return static_cast<uint8_t> (state & (kFadeIn | kFadeOut));
    return 0;
}

void AudioProcessorManagerImpl::silence (audioprocessor::AudioBuffers& buffers)
{
    for (int32_t c = audioprocessor::groupChannelCount (buffers) - 1; c >= 0; --c)
        buffers.outputs[c].clear();
}

void AudioProcessorManagerImpl::applyFade (audioprocessor::AudioBuffers& buffers, bool fadeIn)
{
    const int32_t channels = audioprocessor::groupChannelCount (buffers);
    if (channels == 0)
        return;
    const int32_t n = buffers.outputs[0].getSize();
    for (int32_t i = 0; i < n; ++i)
    {
        // A fade-in reaches full level on the last sample, a fade-out exactly 0 there.
        const float r = static_cast<float> (i + 1) / static_cast<float> (n);
        // With n = 4 a fade-in multiplies by 0.25, 0.5, 0.75, 1 and a fade-out by 0.75, 0.5, 0.25,
        // 0.
        const float gain = fadeIn ? r : 1.0f - r;
        for (int32_t c = channels - 1; c >= 0; --c)
            if (i < buffers.outputs[c].getSize())
                buffers.outputs[c][i] *= gain;
    }
}
} // namespace qm::zunt
