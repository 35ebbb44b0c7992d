/*
 * Presents one or two instances of an effect as a single effect that takes all channels. The
 * class's channel mode, asked once at construction, decides the path: mode 1 splits a block into
 * one-channel views, one per instance, and mode 2 hands the whole block to the only instance.
 * Settings go to all live instances so that they stay alike, which is why the first can answer
 * queries for them. The slots below instanceCount hold the live instances, owned by the wrapper,
 * and setNumChannels keeps that true as it adds or removes one.
 */
#include "MultiChannelFx.h"

#include "FxRegistry.h"
#include "SampleRate.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace DSPLib
{
MultiChannelFx::MultiChannelFx (const std::string& id) : fxid (id), sampleRate (getProcessSampleRate())
{
    instances[0] = FxRegistry::createFx (fxid);
    // Throwing here means that a constructed wrapper has a live first instance, which the getters
    // below use without a null check.
    if (instances[0] == nullptr)
        throw std::invalid_argument ("invalid fxid");
    instances[0]->getChannelMode (&mode);
}

MultiChannelFx::~MultiChannelFx()
{
    for (int32_t i = instanceCount - 1; i >= 0; --i)
        delete instances[static_cast<size_t> (i)];
}

IFxCommon* MultiChannelFx::instanceAt (int32_t instance) const
{
    // The bounds test also covers negative indexes and slots that are empty at the moment, so
    // index 1 gives null while there is one instance.
    return instance >= 0 && instance < instanceCount ? instances[static_cast<size_t> (instance)] : nullptr;
}

void MultiChannelFx::setParameter (int32_t index, float value)
{
    for (int32_t i = 0; i < instanceCount; ++i)
        instances[static_cast<size_t> (i)]->setParameter (index, value);
}

float MultiChannelFx::getParameter (int32_t index) { return instances[0]->getParameter (index); }
std::wstring MultiChannelFx::getParameterText (int32_t index) { return instances[0]->getParameterText (index); }
int32_t MultiChannelFx::getNumParameters() { return instances[0]->getNumParameters(); }
std::wstring MultiChannelFx::getParameterName (int32_t index) { return instances[0]->getParameterName (index); }
float MultiChannelFx::getTempo() { return instances[0]->getTempo(); }
int32_t MultiChannelFx::getLatencySamples() { return instances[0]->getLatencySamples(); }

void MultiChannelFx::reset()
{
    for (int32_t i = 0; i < instanceCount; ++i)
        instances[static_cast<size_t> (i)]->reset();
}

void MultiChannelFx::updateSampleRate()
{
    for (int32_t i = 0; i < instanceCount; ++i)
        instances[static_cast<size_t> (i)]->updateSampleRate();
}

void MultiChannelFx::setSampleRate (float rate)
{
    // Only a finite, positive rate is remembered, because instances added later are started with
    // it.
    if (std::isfinite (rate) && rate > 0.0f)
        sampleRate = rate;
    for (int32_t i = 0; i < instanceCount; ++i)
        instances[static_cast<size_t> (i)]->setSampleRate (rate);
    // An instance's setSampleRate only stores the rate; its filters and other designs follow it
    // only after this second pass.
    updateSampleRate();
}

void MultiChannelFx::process (ProcessBlock& block)
{
    if (mode == 2)
    {
        instances[0]->process (block);
        return;
    }
    // Any mode other than 1 or 2 leaves the output buffers untouched.
    if (mode != 1)
        return;

    // One-channel views into the caller's pointer arrays: no copy. Channels without an instance
    // are left alone (the engine sets the channel count before it processes).
    const int32_t channels = std::min (block.numChannels, instanceCount);
    // With two channels in the block but one instance, only channel 0 is processed.
    for (int32_t c = 0; c < channels; ++c)
    {
        // Advancing the pointer arrays by c makes the view's channel 0 the block's channel c. A
        // null aux has to stay null, as null + 1 would look like a valid array.
        ProcessBlock one { 1, block.numSamples, block.in + c, block.out + c,
                           block.aux != nullptr ? block.aux + c : nullptr };
        instances[static_cast<size_t> (c)]->process (one);
    }
}

void MultiChannelFx::powerOn (bool on)
{
    // Remembered as well as passed on, so that an instance added later starts in the same power
    // state.
    power.store (on, std::memory_order_relaxed);
    for (int32_t i = 0; i < instanceCount; ++i)
        instances[static_cast<size_t> (i)]->powerOn (on);
}

void MultiChannelFx::setTempo (float bpm)
{
    for (int32_t i = 0; i < instanceCount; ++i)
        instances[static_cast<size_t> (i)]->setTempo (bpm);
}

void MultiChannelFx::getChannelMode (int32_t* result)
{
    int32_t ignored = 0;
    instances[0]->getChannelMode (&ignored);
    if (result != nullptr)
        *result = 2;
}

// Packs the instances' blocks back to back, asking each for its size just before reading it. With
// two blocks of 400 bytes and size 600, the first is written, then 400 exceeds the 200 left and
// the call returns false, so a failed call can leave the destination partly filled.
template <typename SizeOf, typename Read>
bool MultiChannelFx::readAllInstances (int32_t id, void* destination, int32_t size, SizeOf sizeOf, Read read)
{
    auto* cursor = static_cast<char*> (destination);
    int32_t used = 0;
    bool allRead = true;
    for (int32_t i = 0; i < instanceCount; ++i)
    {
        IFxCommon* fx = instances[static_cast<size_t> (i)];
        const int32_t bytes = sizeOf (fx);
        // Comparing with size - used avoids the integer overflow that used + bytes could cause. A
        // null destination is accepted only while there are no bytes to write.
        if (bytes < 0 || bytes > size - used || (bytes > 0 && cursor == nullptr))
            return false;
        // read stands before && so that a failed instance does not keep the later ones from being
        // read, and the cursor moves on either way.
        allRead = read (fx, cursor, bytes) && allRead;
        cursor += bytes;
        used += bytes;
    }
    return allRead;
}

bool MultiChannelFx::readData (int32_t id, void* destination, int32_t size)
{
    return readAllInstances (
        id, destination, size,
        [id] (IFxCommon* fx) { return fx->readDataSize (id); },
        [id] (IFxCommon* fx, void* to, int32_t bytes) { return fx->readData (id, to, bytes); });
}

bool MultiChannelFx::readLoadedData (int32_t id, void* destination, int32_t size)
{
    return readAllInstances (
        id, destination, size,
        [id] (IFxCommon* fx) { return fx->loadedDataSize (id); },
        [id] (IFxCommon* fx, void* to, int32_t bytes) { return fx->readLoadedData (id, to, bytes); });
}

// The sum over all instances is the size that readData needs for its destination.
int32_t MultiChannelFx::readDataSize (int32_t id)
{
    int32_t total = 0;
    for (int32_t i = 0; i < instanceCount; ++i)
        total += instances[static_cast<size_t> (i)]->readDataSize (id);
    return total;
}

int32_t MultiChannelFx::loadedDataSize (int32_t id)
{
    int32_t total = 0;
    for (int32_t i = 0; i < instanceCount; ++i)
        total += instances[static_cast<size_t> (i)]->loadedDataSize (id);
    return total;
}

bool MultiChannelFx::loadData (int32_t id, const void* source, int32_t size)
{
    bool allLoaded = true;
    for (int32_t i = 0; i < instanceCount; ++i)
        allLoaded = instances[static_cast<size_t> (i)]->loadData (id, source, size) && allLoaded;
    return allLoaded;
}

void MultiChannelFx::setInstanceParameter (int32_t index, float value, int32_t instance)
{
    if (IFxCommon* fx = instanceAt (instance))
        fx->setParameter (index, value);
}

float MultiChannelFx::getInstanceParameter (int32_t index, int32_t instance)
{
    IFxCommon* fx = instanceAt (instance);
    return fx != nullptr ? fx->getParameter (index) : 0.0f;
}

std::wstring MultiChannelFx::getInstanceParameterText (int32_t index, int32_t instance)
{
    IFxCommon* fx = instanceAt (instance);
    return fx != nullptr ? fx->getParameterText (index) : std::wstring();
}

bool MultiChannelFx::readInstanceData (int32_t id, void* destination, int32_t size, int32_t instance)
{
    IFxCommon* fx = instanceAt (instance);
    return fx != nullptr && fx->readData (id, destination, size);
}

int32_t MultiChannelFx::readInstanceDataSize (int32_t id, int32_t instance)
{
    IFxCommon* fx = instanceAt (instance);
    return fx != nullptr ? fx->readDataSize (id) : 0;
}

bool MultiChannelFx::readInstanceLoadedData (int32_t id, void* destination, int32_t size, int32_t instance)
{
    IFxCommon* fx = instanceAt (instance);
    return fx != nullptr && fx->readLoadedData (id, destination, size);
}

int32_t MultiChannelFx::instanceLoadedDataSize (int32_t id, int32_t instance)
{
    IFxCommon* fx = instanceAt (instance);
    return fx != nullptr ? fx->loadedDataSize (id) : 0;
}

bool MultiChannelFx::loadInstanceData (int32_t id, const void* source, int32_t size, int32_t instance)
{
    IFxCommon* fx = instanceAt (instance);
    return fx != nullptr && fx->loadData (id, source, size);
}

void MultiChannelFx::setNumChannels (int32_t n)
{
    n = std::clamp (n, 1, kMaxInstances);
    // Outside mode 1 the single instance serves any channel count, so only the number is recorded.
    if (mode != 1)
    {
        requestedChannels = n;
        return;
    }

    IFxCommon* first = instances[0];
    while (instanceCount < n)
    {
        IFxCommon* fx = FxRegistry::createFx (fxid);
        // The order matters: the new instance gets its rate and designs before it takes over the
        // first one's state, and it enters the array only once it is fully set up. It starts from
        // the remembered rate and not from the class's default, so both channels run at the same
        // one.
        fx->setSampleRate (sampleRate);
        fx->updateSampleRate();
        fx->copyStateFrom (*first);
        fx->powerOn (power.load (std::memory_order_relaxed));
        instances[static_cast<size_t> (instanceCount++)] = fx;
    }
    while (instanceCount > n)
    {
        // The count drops first, so it never covers a deleted instance. Removal starts at the
        // highest slot, and because n is at least 1, the first instance always survives.
        --instanceCount;
        delete instances[static_cast<size_t> (instanceCount)];
        instances[static_cast<size_t> (instanceCount)] = nullptr;
    }
    requestedChannels = n;
}
} // namespace DSPLib
