#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <atomic>
#include <memory>
#include <string>

/** A device type of our own with no hardware behind it: for tests, and for machines without a
    sound card. Its device runs the callback on its own thread at the pace of its sample rate,
    feeds every input channel a sine, and keeps figures of what the callback played.

    Threads: the type and the device's open, close, start and stop on the message thread (as the
    device manager calls them); the callback on the device's own thread; the figures on any. */
class DummyAudioDeviceType : public juce::AudioIODeviceType
{
public:
    static constexpr const char* kTypeName = "Dummy";

    struct Config
    {
        /** Tests may pose as another kind of type. */
        juce::String typeName = kTypeName;
        juce::StringArray deviceNames { "Dummy Device" };
        /** Separate input and output choices, each from deviceNames. */
        bool separateInputsAndOutputs = false;
        int inputChannels = 2;
        int outputChannels = 2;
        juce::Array<double> sampleRates { 44100.0, 48000.0 };
        juce::Array<int> bufferSizes { 128, 256, 512 };
        int defaultBufferSize = 512;
        /** The input sine, every channel alike. */
        float inputFrequency = 220.0f;
        float inputAmplitude = 0.25f;
        /** A device of this name, as input or output, fails to open with kOpenFailure. */
        juce::String failingDeviceName;
        /** An input channel whose opening fails the same way (-1: none). */
        int refusedInputChannel = -1;
        /** Where a closing device writes its figures as JSON (empty: nowhere). */
        juce::String reportFile;
    };
    static constexpr const char* kOpenFailure = "The dummy device was told to fail";

    /** What a device's callback has played since it opened. Any thread. */
    struct Figures
    {
        std::atomic<long long> blocks { 0 };
        std::atomic<long long> samples { 0 };
        std::atomic<float> outputPeak { 0.0f };
        std::atomic<double> outputSquares { 0.0 };
        std::atomic<bool> finite { true };
        std::atomic<double> sampleRate { 0.0 };
        std::atomic<int> activeOutputs { 0 };
        /** Whether any open ever ran off the message thread, as no device-manager call may. */
        std::atomic<bool> openedOffMessageThread { false };
    };

    DummyAudioDeviceType();
    explicit DummyAudioDeviceType (Config config);

    void scanForDevices() override {}
    juce::StringArray getDeviceNames (bool wantInputNames = false) const override;
    int getDefaultDeviceIndex (bool forInput) const override;
    int getIndexOfDevice (juce::AudioIODevice* device, bool asInput) const override;
    bool hasSeparateInputsAndOutputs() const override { return config.separateInputsAndOutputs; }
    juce::AudioIODevice* createDevice (const juce::String& outputDeviceName, const juce::String& inputDeviceName) override;

    /** Any thread: the figures of the device opened last (shared with it). */
    std::shared_ptr<Figures> getFigures() const { return figures; }

    /** The report file the environment names (ZUNT_DUMMY_AUDIO_REPORT), else none. */
    static juce::String reportFileFromEnvironment();

private:
    const Config config;
    std::shared_ptr<Figures> figures;
};
