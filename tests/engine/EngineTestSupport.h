#pragma once

// Blocks and nodes for driving the processor graph in tests.

#include "AudioProcessor.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace enginetest
{
using qm::audioprocessor::AudioBuffers;
using qm::audioprocessor::ProcessSpec;

/** Input, output and dry channels owned by the test, and the AudioBuffers over them. */
struct TestBlock
{
    std::array<DSPLib::FloatBuffer, AudioBuffers::kMaxChannels> inputs, outputs, dry;
    AudioBuffers buffers;

    TestBlock (int channels, int numSamples)
    {
        for (int c = 0; c < channels; ++c)
        {
            inputs[size_t (c)].resize (numSamples);
            outputs[size_t (c)].resize (numSamples);
            dry[size_t (c)].resize (numSamples);
        }
        buffers = { channels, inputs.data(), outputs.data(), dry.data() };
    }

    void setInput (int channel, const std::vector<float>& samples)
    {
        for (int i = 0; i < inputs[size_t (channel)].getSize(); ++i)
            inputs[size_t (channel)][i] = samples[size_t (i)];
    }

    void fillInput (int channel, float value) { setInput (channel, std::vector<float> (size_t (inputs[size_t (channel)].getSize()), value)); }
    void fillOutput (int channel, float value)
    {
        for (int i = 0; i < outputs[size_t (channel)].getSize(); ++i)
            outputs[size_t (channel)][i] = value;
    }

    static std::vector<float> samplesOf (const DSPLib::FloatBuffer& buffer)
    {
        return std::vector<float> (buffer.getData(), buffer.getData() + buffer.getSize());
    }
    bool outputIsAll (int channel, float value) const
    {
        const DSPLib::FloatBuffer& buffer = outputs[size_t (channel)];
        for (int i = 0; i < buffer.getSize(); ++i)
            if (buffer[i] != value)
                return false;
        return true;
    }
    std::vector<float> output (int channel) const { return samplesOf (outputs[size_t (channel)]); }
    std::vector<float> input (int channel) const { return samplesOf (inputs[size_t (channel)]); }
};

/** A node that writes input + offset to every output channel (or produces nothing), and records
    what it was handed. */
class OffsetNode : public qm::audioprocessor::AudioProcessor
{
public:
    explicit OffsetNode (float offsetToAdd, bool producesOutput = true) : offset (offsetToAdd), produces (producesOutput) {}

    bool process (AudioBuffers& b) override
    {
        ++calls;
        seenInputs = b.inputs;
        seenOutputs = b.outputs;
        seenInput = TestBlock::samplesOf (b.inputs[0]);
        seenDry = b.dry != nullptr ? TestBlock::samplesOf (b.dry[0]) : std::vector<float>();
        if (! produces)
            return false;
        for (int c = 0; c < b.numChannels; ++c)
            for (int i = 0; i < b.inputs[c].getSize(); ++i)
            {
                b.outputs[c][i] = b.inputs[c][i] + offset;
                if (overwritesInput)
                    b.inputs[c][i] = -99.0f;
            }
        return true;
    }

    float offset;
    bool produces;
    bool overwritesInput = false;
    int calls = 0;
    int prepares = 0;
    std::function<void()> onPrepare;
    DSPLib::FloatBuffer* seenInputs = nullptr;
    DSPLib::FloatBuffer* seenOutputs = nullptr;
    std::vector<float> seenInput, seenDry;

protected:
    void prepare (const ProcessSpec&) override
    {
        ++prepares;
        if (onPrepare)
            onPrepare();
    }
};
} // namespace enginetest
