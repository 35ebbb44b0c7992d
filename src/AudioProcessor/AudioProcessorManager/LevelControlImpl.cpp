#include "LevelControlImpl.h"

#include "ChannelBuffers.h"
#include "Decibels.h"

#include <algorithm>
#include <cmath>

namespace qm::zunt
{
bool LevelControlImpl::process (audioprocessor::AudioBuffers& buffers)
{
    // One gain for the whole block, so a level change never lands between two channels.
    const float gain = dbToGain (getLevel());
    float blockPeak = 0.0f;
    const int32_t channels = audioprocessor::groupChannelCount (buffers);
    for (int32_t c = 0; c < channels; ++c)
    {
        // The input is read only: a sibling in a parallel group and a later dry read it too.
        const DSPLib::FloatBuffer& input = buffers.inputs[c];
        const int32_t n = input.getSize();
        const float* const in = input.getData();
        float* const out = buffers.outputs[c].resize (n);
        for (int32_t i = 0; i < n; ++i)
        {
            out[i] = in[i] * gain;
            blockPeak = std::max (blockPeak, std::fabs (out[i]));
        }
    }
    peak.store (blockPeak, std::memory_order_relaxed);
    return true;
}
} // namespace qm::zunt
