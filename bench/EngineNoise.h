#pragma once

#include "BenchSupport.h"

#include "AudioBuffers.h"

#include <array>
#include <random>

namespace zuntbench
{
/** One stereo block of engine buffers holding noise made once: generating it per block would cost
    more than the graph itself. */
struct EngineNoise
{
    EngineNoise()
    {
        std::mt19937 generator (1);
        std::uniform_real_distribution<float> uniform (-0.5f, 0.5f);
        for (int c = 0; c < 2; ++c)
        {
            inputs[size_t (c)].resize (kBlock);
            outputs[size_t (c)].resize (kBlock);
            for (int i = 0; i < kBlock; ++i)
                inputs[size_t (c)][i] = uniform (generator);
        }
    }

    EngineNoise (const EngineNoise&) = delete;
    EngineNoise& operator= (const EngineNoise&) = delete;

    std::array<DSPLib::FloatBuffer, qm::audioprocessor::AudioBuffers::kMaxChannels> inputs, outputs;
    qm::audioprocessor::AudioBuffers block { 2, inputs.data(), outputs.data(), nullptr };
};
} // namespace zuntbench
