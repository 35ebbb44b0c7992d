#pragma once

#include "AudioBuffers.h"

#include <array>
#include <cstddef>
#include <vector>

namespace qm::audioprocessor
{
/** A group's per-channel work buffers (scratch, dry copies, accumulators). Each channel is a
    FloatBuffer of exactly the block length, over memory the set keeps: sizing a channel allocates
    only when the length exceeds every earlier one, so a host that varies its block size does not
    make the audio thread allocate, and reserve lets prepare take even that first allocation. */
class ChannelBuffers
{
public:
    static constexpr int32_t kMaxChannels = AudioBuffers::kMaxChannels;

    ChannelBuffers() = default;
    ChannelBuffers (const ChannelBuffers&) = delete;
    ChannelBuffers& operator= (const ChannelBuffers&) = delete;

    /** Not while processing: room for length samples in the first channels (at most 8). */
    void reserve (int32_t channels, int32_t length);

    /** Audio thread: the channel, now exactly length samples long. Its contents are kept up to the
        old length; allocates only beyond the largest length so far. */
    DSPLib::FloatBuffer& sizeChannel (int32_t channel, int32_t length);

    /** The array of all channels, as an AudioBuffers field. */
    DSPLib::FloatBuffer* data() { return views.data(); }
    DSPLib::FloatBuffer& operator[] (int32_t channel) { return views[static_cast<size_t> (channel)]; }

private:
    std::array<std::vector<float>, kMaxChannels> storage;
    std::array<DSPLib::FloatBuffer, kMaxChannels> views;
};

/** Copies as many samples as both channels hold. */
void copySamples (const DSPLib::FloatBuffer& from, DSPLib::FloatBuffer& to);

/** The channels a group handles: the block's count, limited to the arrays' 8 entries. */
int32_t groupChannelCount (const AudioBuffers& buffers);
} // namespace qm::audioprocessor
