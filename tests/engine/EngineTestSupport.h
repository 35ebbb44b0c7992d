#pragma once

// Blocks and nodes for driving the processor graph in tests.

#include "AudioProcessor.h"
#include "FxHarness.h"
#include "SampleRateScope.h"
#include "TestSignals.h"

#include "framework/MultiChannelFx.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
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

/** What the rate checks feed: 16 blocks of 128 samples of seeded noise on both channels. */
inline constexpr int kProbeBlock = 128;
inline std::vector<float> rateProbeInput() { return testsupport::noise (16 * kProbeBlock, 5); }

/** Channel 0 of what the node writes for rateProbeInput, block by block, with the input as dry. */
inline std::vector<float> renderNode (qm::audioprocessor::AudioProcessor& node)
{
    const std::vector<float> input = rateProbeInput();
    std::vector<float> rendered;
    TestBlock block (2, kProbeBlock);
    block.buffers.dry = block.inputs.data();
    for (size_t start = 0; start < input.size(); start += kProbeBlock)
    {
        const std::vector<float> slice (input.begin() + long (start), input.begin() + long (start + kProbeBlock));
        block.setInput (0, slice);
        block.setInput (1, slice);
        node.process (block.buffers);
        const std::vector<float> out = block.output (0);
        rendered.insert (rendered.end(), out.begin(), out.end());
    }
    return rendered;
}

/** The same through a new stereo effect of the id set to rate and switched on, outside any
    engine: the reference for a block that runs at that rate. Leaves the process-wide rate as it was. */
inline std::vector<float> renderEffectAt (const std::string& fxid, float rate)
{
    const testsupport::SampleRateScope keepProcessRate (DSPLib::getProcessSampleRate());
    DSPLib::MultiChannelFx fx (fxid);
    fx.setNumChannels (2);
    fx.setSampleRate (rate);
    fx.powerOn (true);
    const std::vector<float> input = rateProbeInput();
    return testsupport::processStereo (fx, input, input, kProbeBlock)[0];
}
} // namespace enginetest
