#include "BenchSupport.h"

#include "QMAudioProcessor.h"
#include "ZuntAmpHelper.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdlib>
#include <memory>
#include <string>

// The whole chain as a host runs it: the processor made by the plug-in factory, the default amp of
// the shipped page set, stereo, 48 kHz, 128-sample host blocks through processBlock. The user
// folders it installs go to a temporary HOME.
namespace
{
/** JUCE, a temporary HOME and the build folder's page set, once for the program. */
void setUpProcessWide()
{
    static const bool done = [] {
        static juce::ScopedJuceInitialiser_GUI juce;
        char folder[] = "/tmp/zunt-bench-home-XXXXXX";
        if (mkdtemp (folder) != nullptr)
            setenv ("HOME", folder, 1);
        ZuntAmpHelper::useInstallFolder (ZUNT_BUILD_INSTALL_FOLDER);
        return true;
    }();
    (void) done;
}

void runProcessor (benchmark::State& state, bool fixedStagesOn)
{
    setUpProcessWide();
    std::unique_ptr<QMAudioProcessor> processor (static_cast<QMAudioProcessor*> (createPluginFilter()));
    processor->setPlayConfigDetails (2, 2, zuntbench::kRate, zuntbench::kBlock);
    processor->prepareToPlay (zuntbench::kRate, zuntbench::kBlock);
    if (fixedStagesOn)
    {
        processor->getManager().getNoiseGate()->activate();
        processor->getManager().getHumReduction()->activate();
        processor->getManager().getRoomControl()->activate();
    }

    zuntbench::StereoFeed feed;
    juce::AudioBuffer<float> buffer (2, zuntbench::kBlock);
    juce::MidiBuffer midi;
    for (auto _ : state)
    {
        const DSPLib::ProcessBlock& block = feed.noiseBlock();
        buffer.copyFrom (0, 0, block.in[0], zuntbench::kBlock);
        buffer.copyFrom (1, 0, block.in[1], zuntbench::kBlock);
        processor->processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        benchmark::ClobberMemory();
    }
    zuntbench::reportCpuPerAudioSecond (state, double (zuntbench::kBlock) / zuntbench::kRate);
}

void BM_ProcessorDefaultAmp (benchmark::State& state)
{
    runProcessor (state, false);
}

void BM_ProcessorDefaultAmpWithFixedStagesOn (benchmark::State& state)
{
    runProcessor (state, true);
}
} // namespace

BENCHMARK (BM_ProcessorDefaultAmp);
BENCHMARK (BM_ProcessorDefaultAmpWithFixedStagesOn);
