// The dummy device type: its devices run the callback on a thread of their own in the format the
// device manager chose, feed every input the configured sine and keep figures of what was played.

#include "StandaloneTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>

using namespace standalonetest;

namespace
{
/** Records what the device hands the callback, and plays each input back at half level. */
class RecordingCallback : public juce::AudioIODeviceCallback
{
public:
    void audioDeviceIOCallbackWithContext (const float* const* inputs, int numInputs, float* const* outputs, int numOutputs,
                                           int numSamples, const juce::AudioIODeviceCallbackContext&) override
    {
        const std::lock_guard<std::mutex> guard (lock);
        thread = std::this_thread::get_id();
        lastInputs = numInputs;
        lastOutputs = numOutputs;
        lastSamples = numSamples;
        for (int c = 0; c < numInputs; ++c)
            for (int i = 0; i < numSamples; ++i)
                inputPeak = std::max (inputPeak, std::fabs (inputs[c][i]));
        for (int c = 0; c < numOutputs; ++c)
            for (int i = 0; i < numSamples; ++i)
                outputs[c][i] = 0.5f * inputs[0][i];
        ++blocks;
    }
    void audioDeviceAboutToStart (juce::AudioIODevice*) override {}
    void audioDeviceStopped() override {}

    std::mutex lock;
    std::thread::id thread;
    int lastInputs = 0, lastOutputs = 0, lastSamples = 0;
    float inputPeak = 0.0f;
    std::atomic<int> blocks { 0 };
};
} // namespace

TEST (DummyDeviceThreads, CallbackRunsOnItsOwnThreadInTheChosenFormat)
{
    DummyAudioDeviceType::Config config;
    config.inputChannels = 3;
    config.outputChannels = 1;
    config.sampleRates = { 48000.0 };
    config.bufferSizes = { 256 };
    config.defaultBufferSize = 256;
    config.inputAmplitude = 0.5f;
    DummyDevices devices (config, 3, 1);
    ASSERT_TRUE (devices.openError.isEmpty()) << devices.openError;
    auto* device = devices.manager.getCurrentAudioDevice();
    ASSERT_NE (device, nullptr);
    EXPECT_EQ (device->getCurrentSampleRate(), 48000.0);
    EXPECT_EQ (device->getCurrentBufferSizeSamples(), 256);
    EXPECT_EQ (device->getInputChannelNames().size(), 3);
    EXPECT_EQ (device->getOutputChannelNames().size(), 1);

    RecordingCallback callback;
    devices.manager.addAudioCallback (&callback);
    EXPECT_TRUE (runMessageLoopUntil ([&] { return callback.blocks.load() >= 8; }, 20s));
    devices.manager.removeAudioCallback (&callback);
    {
        const std::lock_guard<std::mutex> guard (callback.lock);
        EXPECT_NE (callback.thread, std::this_thread::get_id()) << "the device's own thread, not the message thread";
        EXPECT_EQ (callback.lastInputs, 3);
        EXPECT_EQ (callback.lastOutputs, 1);
        EXPECT_EQ (callback.lastSamples, 256);
        // Eight blocks of a 220 Hz sine reach its crest within float rounding.
        EXPECT_NEAR (callback.inputPeak, 0.5f, 1.0e-3f);
    }
    const auto figures = devices.type->getFigures();
    EXPECT_GE (figures->blocks.load(), 8);
    EXPECT_EQ (figures->samples.load(), figures->blocks.load() * 256);
    EXPECT_NEAR (figures->outputPeak.load(), 0.25f, 1.0e-3f);
    EXPECT_TRUE (figures->finite.load());
}
