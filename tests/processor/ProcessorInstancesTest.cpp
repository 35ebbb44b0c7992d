// Processors as hosts use them over time: several instances in one process, and a preparation
// arriving while blocks run.

#include "ProcessorTestSupport.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

using namespace processortest;

// The process's log stays with whichever instances remain: closing one never takes it from another.
TEST (ProcessorInstances, InstancesShareTheLogUntilTheLastGoes)
{
    ASSERT_EQ (juce::Logger::getCurrentLogger(), nullptr);
    auto first = std::make_unique<ProcessorRig> (2, 2, 48000.0);
    juce::Logger* const shared = juce::Logger::getCurrentLogger();
    ASSERT_NE (shared, nullptr);
    auto second = std::make_unique<ProcessorRig> (2, 2, 48000.0);
    EXPECT_EQ (juce::Logger::getCurrentLogger(), shared);
    first.reset();
    EXPECT_EQ (juce::Logger::getCurrentLogger(), shared);
    second.reset();
    EXPECT_EQ (juce::Logger::getCurrentLogger(), nullptr);
}

// Two instances in one process are two chains: one's state and knobs do not reach the other.
TEST (ProcessorInstances, InstancesKeepTheirOwnModels)
{
    ProcessorRig a (2, 2, 48000.0), b (2, 2, 48000.0);
    a->getParameters()[5]->setValue (0.12f);
    b->getParameters()[5]->setValue (0.87f);
    EXPECT_FLOAT_EQ (a->getParameters()[5]->getValue(), 0.12f);
    EXPECT_FLOAT_EQ (b->getParameters()[5]->getValue(), 0.87f);
    EXPECT_NE (a->getInstanceId(), b->getInstanceId());
}

// A host preparing on its own thread while its audio thread still runs blocks: each block either
// runs the chain whole or is silent, never half-prepared.
TEST (ProcessorThreads, PreparingWhileAudioRunsIsSafe)
{
    ProcessorRig rig (2, 2, 48000.0, 64);
    std::atomic<bool> done { false };
    std::atomic<long> badSamples { 0 };
    std::thread audio ([&] {
        const auto note = testsupport::pluckedNote (110.0, 48000.0, 64 * 400, 0.4);
        for (int block = 0; ! done.load() || block < 400; ++block)
        {
            Channels buffer (2);
            const size_t start = size_t (block % 400) * 64;
            buffer[0].assign (note.begin() + long (start), note.begin() + long (start + 64));
            buffer[1] = buffer[0];
            rig.processInPlace (buffer);
            for (const auto& channel : buffer)
                for (float x : channel)
                    if (! std::isfinite (x) || std::fabs (x) > 4.0f)
                        ++badSamples;
        }
    });
    for (int i = 0; i < 40; ++i)
        rig->prepareToPlay (i % 2 == 0 ? 96000.0 : 44100.0, 64);
    done.store (true);
    audio.join();
    EXPECT_EQ (badSamples.load(), 0);
    EXPECT_EQ (rig->getRatePlan().chainRate, 44100);
}
