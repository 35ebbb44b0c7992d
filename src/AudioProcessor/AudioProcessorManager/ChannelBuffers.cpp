/*
 * Keeps one growing sample memory per channel with a view over it, and offers helpers to copy
 * samples and bound a channel count; reserve grows capacity ahead of time so that sizeChannel can
 * later set lengths within it without allocating.
 */
#include "ChannelBuffers.h"

#include <algorithm>
#include <cstring>

namespace qm::audioprocessor
{
void ChannelBuffers::reserve (int32_t channels, int32_t length)
{
    const int32_t count = std::clamp (channels, 0, kMaxChannels);
    for (int32_t c = 0; c < count; ++c)
    {
        auto& memory = storage[static_cast<size_t> (c)];
        auto& view = views[static_cast<size_t> (c)];
        memory.reserve (static_cast<size_t> (std::max (length, 0)));
        // The memory may have moved: keep the channel's length, over the new memory.
        view.attach (memory.data(), view.getSize());
    }
}

DSPLib::FloatBuffer& ChannelBuffers::sizeChannel (int32_t channel, int32_t length)
{
    auto& memory = storage[static_cast<size_t> (channel)];
    auto& view = views[static_cast<size_t> (channel)];
    const auto n = static_cast<size_t> (std::max (length, 0));
    // Grows but never shrinks: after reserving 512, lengths up to 512 fit without moving the
    // memory, and a shorter length only narrows the view.
    if (memory.size() < n)
        memory.resize (n);
    if (view.getData() != memory.data() || view.getSize() != length)
        view.attach (memory.data(), static_cast<int32_t> (n));
    return view;
}

void copySamples (const DSPLib::FloatBuffer& from, DSPLib::FloatBuffer& to)
{
    const int32_t n = std::min (from.getSize(), to.getSize());
    // memmove rather than memcpy, so two views that partly overlap still copy correctly.
    if (n > 0 && from.getData() != to.getData())
        std::memmove (to.getData(), from.getData(), sizeof (float) * static_cast<size_t> (n));
}

int32_t groupChannelCount (const AudioBuffers& buffers)
{
    return std::clamp (buffers.numChannels, 0, AudioBuffers::kMaxChannels);
}
} // namespace qm::audioprocessor
