#pragma once

// One processor as a host drives it: created through the plug-in factory, given a layout and a
// rate, fed blocks of planar float channels. The whole test program shares one temporary HOME
// (the factory amps are installed into it once) and the shipped page set of the build folder.

#include "AllocationCounter.h"
#include "LockCounter.h"
#include "QMAudioProcessor.h"

#include "AmpModel.h"
#include "BottomBarModel.h"
#include "ProjectModel.h"
#include "ZuntAmpHelper.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace processortest
{
using Channels = std::vector<std::vector<float>>;

class ProcessorRig
{
public:
    ProcessorRig (int inputs, int outputs, double rate, int blockSize = 512)
        : processor (static_cast<QMAudioProcessor*> (createPluginFilter())), bufferChannels (std::max (inputs, outputs))
    {
        processor->setAlertPresenter ([this] (const std::string& text) { alerts.push_back (text); });
        processor->setPlayConfigDetails (inputs, outputs, rate, blockSize);
        processor->prepareToPlay (rate, blockSize);
    }

    QMAudioProcessor& operator*() { return *processor; }
    QMAudioProcessor* operator->() { return processor.get(); }

    /** Levels at 0 dB, the three fixed stages off and no block in the engine's signal path: the
        chain is then the output trim alone. */
    void strip()
    {
        auto& manager = processor->getManager();
        manager.getInputLevel()->setLevel (0.0f);
        manager.getOutputLevel()->setLevel (0.0f);
        manager.getNoiseGate()->deactivate();
        manager.getRoomControl()->deactivate();
        manager.getHumReduction()->deactivate();
        // The amp's models keep their blocks; only the engine lets go of them.
        auto* path = manager.getSigPath();
        while (path->size() > 0)
            path->removeBlock (0);
        // The stages switch off with a short fade of their own: let it pass.
        for (int i = 0; i < 40; ++i)
        {
            Channels silence (size_t (bufferChannels), std::vector<float> (256));
            processInPlace (silence);
        }
    }

    /** One block through processBlock, in place as hosts do: the buffer holds the inputs (extra
        channels as given) and returns the outputs. */
    void processInPlace (Channels& buffer)
    {
        const int numChannels = int (buffer.size());
        const int n = numChannels > 0 ? int (buffer[0].size()) : 0;
        std::vector<float*> pointers;
        for (auto& channel : buffer)
            pointers.push_back (channel.data());
        juce::AudioBuffer<float> audio (pointers.data(), numChannels, n);
        juce::MidiBuffer midi;
        testsupport::AllocationCounter allocations;
        testsupport::LockCounter locks;
        processor->processBlock (audio, midi);
        if (blocksProcessed++ > 0)
        {
            allocationsAfterFirstBlock += allocations.count();
            locksAfterFirstBlock += locks.count();
        }
    }

    /** Renders whole channels through blocks of the given sizes (repeated until the input is used
        up), splitting every block further at each multiple of automationStep so that an
        automation call may run there (before the samples from that position on). */
    template <typename Automation>
    Channels render (const Channels& input, const std::vector<int>& blockSizes, int automationStep, Automation&& automate)
    {
        Channels output (input.size(), std::vector<float> (input[0].size()));
        const int total = int (input[0].size());
        size_t next = 0;
        for (int position = 0; position < total;)
        {
            const int size = std::min (blockSizes[next++ % blockSizes.size()], total - position);
            for (int start = position; start < position + size || size == 0;)
            {
                if (automationStep > 0 && start % automationStep == 0)
                    automate (start);
                const int blockEnd = position + size;
                const int end = automationStep > 0 ? std::min (blockEnd, (start / automationStep + 1) * automationStep) : blockEnd;
                Channels block (input.size());
                for (size_t c = 0; c < input.size(); ++c)
                    block[c].assign (input[c].begin() + start, input[c].begin() + end);
                processInPlace (block);
                for (size_t c = 0; c < input.size(); ++c)
                    std::copy (block[c].begin(), block[c].end(), output[c].begin() + start);
                if (size == 0)
                    break;
                start = end;
            }
            position += size;
        }
        return output;
    }

    /** render, with the processor's latency taken out: the input followed by as many zeros, and
        the output from the latency on. */
    template <typename Automation>
    Channels renderAligned (const Channels& input, const std::vector<int>& blockSizes, int automationStep, Automation&& automate)
    {
        const int latency = processor->getLatencySamples();
        Channels padded = input;
        for (auto& channel : padded)
            channel.resize (channel.size() + size_t (latency), 0.0f);
        Channels output = render (padded, blockSizes, automationStep, automate);
        for (auto& channel : output)
            channel.erase (channel.begin(), channel.begin() + latency);
        return output;
    }

    Channels renderAligned (const Channels& input, int blockSize)
    {
        return renderAligned (input, { blockSize }, 0, [] (int) {});
    }

    std::vector<std::string> alerts;
    /** Heap allocations and mutex locks inside processBlock, from its second call on. */
    long allocationsAfterFirstBlock = 0;
    long locksAfterFirstBlock = 0;
    long blocksProcessed = 0;

private:
    std::unique_ptr<QMAudioProcessor> processor;
    int bufferChannels;
};

} // namespace processortest
