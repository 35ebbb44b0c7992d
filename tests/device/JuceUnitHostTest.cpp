// The standalone's side of the connection over a real JUCE device manager with a stand-in audio
// device: the connect thread's calls close and reopen the device on the message thread.

#include "JuceUnitHost.h"
#include "support/MessageLoop.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace qm::device;
using namespace qm::device::testing;

namespace
{
/** An audio device that opens and closes without hardware, noting the thread of each. */
class StandInDevice final : public juce::AudioIODevice
{
public:
    explicit StandInDevice (std::vector<std::thread::id>& calls) : AudioIODevice ("Stand-in", "Stand-in"), calls (calls) {}
    ~StandInDevice() override { close(); }

    juce::StringArray getOutputChannelNames() override { return { "Left", "Right" }; }
    juce::StringArray getInputChannelNames() override { return { "In" }; }
    juce::Array<double> getAvailableSampleRates() override { return { 48000.0 }; }
    juce::Array<int> getAvailableBufferSizes() override { return { 128 }; }
    int getDefaultBufferSize() override { return 128; }
    juce::String open (const juce::BigInteger&, const juce::BigInteger&, double, int) override
    {
        calls.push_back (std::this_thread::get_id());
        opened = true;
        return {};
    }
    void close() override
    {
        if (opened)
            calls.push_back (std::this_thread::get_id());
        opened = false;
    }
    bool isOpen() override { return opened; }
    void start (juce::AudioIODeviceCallback*) override {}
    void stop() override {}
    bool isPlaying() override { return false; }
    juce::String getLastError() override { return {}; }
    int getCurrentBufferSizeSamples() override { return 128; }
    double getCurrentSampleRate() override { return 48000.0; }
    int getCurrentBitDepth() override { return 32; }
    juce::BigInteger getActiveOutputChannels() const override { return 3; }
    juce::BigInteger getActiveInputChannels() const override { return 1; }
    int getOutputLatencyInSamples() override { return 0; }
    int getInputLatencyInSamples() override { return 0; }

private:
    std::vector<std::thread::id>& calls;
    bool opened = false;
};

class StandInType final : public juce::AudioIODeviceType
{
public:
    explicit StandInType (std::vector<std::thread::id>& calls) : AudioIODeviceType ("Stand-in"), calls (calls) {}
    void scanForDevices() override {}
    juce::StringArray getDeviceNames (bool) const override { return { "Stand-in" }; }
    int getDefaultDeviceIndex (bool) const override { return 0; }
    int getIndexOfDevice (juce::AudioIODevice* device, bool) const override { return device != nullptr ? 0 : -1; }
    bool hasSeparateInputsAndOutputs() const override { return false; }
    juce::AudioIODevice* createDevice (const juce::String&, const juce::String&) override { return new StandInDevice (calls); }

private:
    std::vector<std::thread::id>& calls;
};
} // namespace

TEST (JuceUnitHost, ClosesAndReopensTheAudioDeviceOnTheMessageThread)
{
    std::vector<std::thread::id> deviceCalls;
    juce::AudioDeviceManager devices;
    devices.addAudioDeviceType (std::make_unique<StandInType> (deviceCalls));
    ASSERT_TRUE (devices.initialise (1, 2, nullptr, false).isEmpty());
    ASSERT_NE (devices.getCurrentAudioDevice(), nullptr);

    std::vector<bool> flags;
    JuceUnitHost host (devices, [&] (bool attached) { flags.push_back (attached); });
    offMessageThread ([&] {
        host.setUnitAttached (true);
        host.closeAudioDevice();
    });
    EXPECT_EQ (devices.getCurrentAudioDevice(), nullptr) << "closed while the unit is attached";

    offMessageThread ([&] {
        host.setUnitAttached (false);
        host.restartLastAudioDevice();
    });
    ASSERT_NE (devices.getCurrentAudioDevice(), nullptr) << "the last device is back";
    EXPECT_TRUE (devices.getCurrentAudioDevice()->isOpen());
    EXPECT_EQ (flags, (std::vector<bool> { true, false }));

    ASSERT_GE (deviceCalls.size(), 3u);
    for (const auto& thread : deviceCalls)
        EXPECT_EQ (thread, std::this_thread::get_id()) << "the device is only touched on the message thread";
    devices.closeAudioDevice();
}
