/*
 * Simulates audio hardware with a clock-paced thread. The type creates devices by name and gives
 * each the same Figures object, so the figures can still be read when a device is gone. Opening a
 * device fixes its channels, rate and buffers and starts the thread; start then hands it a
 * callback, and each pass of the thread makes a sine, runs the callback and measures what it
 * played. Closing takes the callback away, ends the thread and only then writes the report.
 */
#include "DummyAudioDeviceType.h"

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace
{
constexpr double kTwoPi = 6.283185307179586;

/** One open device: its own thread calls the callback once per buffer, paced by the clock. */
class DummyAudioDevice : public juce::AudioIODevice, private juce::Thread
{
public:
    DummyAudioDevice (const juce::String& name, const juce::String& input, const DummyAudioDeviceType::Config& chosen,
                      std::shared_ptr<DummyAudioDeviceType::Figures> shared)
        : juce::AudioIODevice (name, chosen.typeName),
          juce::Thread ("Dummy audio device"),
          inputName (input),
          config (chosen),
          figures (std::move (shared))
    {
    }

    // Closing here ends the thread while the buffers and the lock that it uses still exist.
    ~DummyAudioDevice() override { close(); }

    juce::StringArray getOutputChannelNames() override { return channelNames ("Output", config.outputChannels); }
    juce::StringArray getInputChannelNames() override { return channelNames ("Input", config.inputChannels); }
    juce::Array<double> getAvailableSampleRates() override { return config.sampleRates; }
    juce::Array<int> getAvailableBufferSizes() override { return config.bufferSizes; }
    int getDefaultBufferSize() override { return config.defaultBufferSize; }

    juce::String open (const juce::BigInteger& inputs, const juce::BigInteger& outputs, double rate, int size) override
    {
        // Reopening must first end the old thread, since the code below replaces the buffers and
        // the rate that run reads without a lock.
        close();
        if (! juce::MessageManager::existsAndIsCurrentThread())
            figures->openedOffMessageThread = true;
        // With the default of -1 the first test fails and no bit is looked up.
        const bool refused = config.refusedInputChannel >= 0 && inputs[config.refusedInputChannel];
        if (refused || (config.failingDeviceName.isNotEmpty() && (getName() == config.failingDeviceName || inputName == config.failingDeviceName)))
        {
            lastError = DummyAudioDeviceType::kOpenFailure;
            return lastError;
        }
        activeInputs = inputs;
        // Drops requested channels that the device lacks. With 2 input channels and bits 0 to 3
        // requested, the highest bit is 3, so 3 + 1 - 2 = 2 bits are cleared from bit 2 on. An
        // empty request has the highest bit -1, and jmax turns the negative count into 0.
        activeInputs.setRange (config.inputChannels, juce::jmax (0, activeInputs.getHighestBit() + 1 - config.inputChannels), false);
        activeOutputs = outputs;
        activeOutputs.setRange (config.outputChannels, juce::jmax (0, activeOutputs.getHighestBit() + 1 - config.outputChannels), false);
        // An unsupported rate or size falls back instead of failing: with the default lists, a
        // request for 96000 Hz and 1024 samples opens at 44100 Hz and 512 samples.
        sampleRate = config.sampleRates.contains (rate) ? rate : config.sampleRates.getFirst();
        bufferSize = config.bufferSizes.contains (size) ? size : config.defaultBufferSize;
        // One buffer per active channel, not per device channel: with only channel 1 active, the
        // callback gets a single channel, at index 0.
        inputData.assign (size_t (activeInputs.countNumberOfSetBits()), std::vector<float> (size_t (bufferSize)));
        outputData.assign (size_t (activeOutputs.countNumberOfSetBits()), std::vector<float> (size_t (bufferSize)));
        // Copies the sample rate and the active output count into the figures, so both must be
        // settled by now.
        resetFigures();
        lastError.clear();
        opened = true;
        // The thread starts last because run takes the buffers, their number and the rate as they
        // are at its start.
        startThread (juce::Thread::Priority::high);
        return {};
    }

    void close() override
    {
        // A refused open leaves this flag false, so closing after it neither stops a thread nor
        // writes a report.
        if (! opened)
            return;
        stop();
        // The thread looks at its exit flag once per buffer, and its clock sleep is not cut short.
        // At 512 samples and 44100 Hz that is about 12 ms, well within the limit of 2000 ms.
        stopThread (2000);
        opened = false;
        // Comes after the thread has ended, so the figures no longer change while they are
        // written.
        writeReport();
    }

    bool isOpen() override { return opened; }

    void start (juce::AudioIODeviceCallback* newCallback) override
    {
        if (newCallback == nullptr || ! opened)
            return;
        // The callback prepares itself before it is published below, so no block can reach it
        // unprepared.
        newCallback->audioDeviceAboutToStart (this);
        const juce::ScopedLock guard (callbackLock);
        callback = newCallback;
    }

    void stop() override
    {
        // The pointer is taken out under the lock that run holds during a block. Once the lock is
        // released, no block is running in the callback and none can begin, so audioDeviceStopped
        // is called outside the lock. A second stop finds null and tells nobody.
        juce::AudioIODeviceCallback* previous = nullptr;
        {
            const juce::ScopedLock guard (callbackLock);
            previous = callback;
            callback = nullptr;
        }
        if (previous != nullptr)
            previous->audioDeviceStopped();
    }

    bool isPlaying() override
    {
        const juce::ScopedLock guard (callbackLock);
        return callback != nullptr;
    }

    juce::String getLastError() override { return lastError; }
    int getCurrentBufferSizeSamples() override { return bufferSize; }
    double getCurrentSampleRate() override { return sampleRate; }
    int getCurrentBitDepth() override { return 32; }
    juce::BigInteger getActiveOutputChannels() const override { return activeOutputs; }
    juce::BigInteger getActiveInputChannels() const override { return activeInputs; }
    int getOutputLatencyInSamples() override { return bufferSize; }
    int getInputLatencyInSamples() override { return bufferSize; }

private:
    static juce::StringArray channelNames (const juce::String& kind, int count)
    {
        juce::StringArray names;
        for (int i = 0; i < count; ++i)
            names.add (kind + " " + juce::String (i + 1));
        return names;
    }

    void resetFigures()
    {
        figures->blocks = 0;
        figures->samples = 0;
        figures->outputPeak = 0.0f;
        figures->outputSquares = 0.0;
        figures->finite = true;
        figures->sampleRate = sampleRate;
        figures->activeOutputs = activeOutputs.countNumberOfSetBits();
        phase = 0.0;
    }

    void run() override
    {
        // The time one buffer lasts: 512 samples at 44100 Hz take about 11.6 ms.
        const auto period = std::chrono::duration<double> (double (bufferSize) / sampleRate);
        auto next = std::chrono::steady_clock::now();
        std::vector<const float*> in (inputData.size());
        std::vector<float*> out (outputData.size());
        while (! threadShouldExit())
        {
            // The sine moves on even while no callback is set, so a callback that starts later
            // meets it at an arbitrary phase.
            fillInputs();
            for (size_t c = 0; c < in.size(); ++c)
                in[c] = inputData[c].data();
            for (size_t c = 0; c < out.size(); ++c)
            {
                // Cleared for each block, so that a callback which writes nothing counts as
                // silence and not as a repeat of the block before.
                std::fill (outputData[c].begin(), outputData[c].end(), 0.0f);
                out[c] = outputData[c].data();
            }
            {
                // Only start and stop contend for it, on the message thread, as with any driver.
                const juce::ScopedLock guard (callbackLock);
                if (callback != nullptr)
                {
                    callback->audioDeviceIOCallbackWithContext (in.data(), int (in.size()), out.data(), int (out.size()),
                                                                 bufferSize, {});
                    // Measured only after a callback has run: passes without one add neither
                    // blocks nor samples.
                    measureOutputs();
                }
            }
            // The deadlines advance by whole periods from the first one, so the time spent in the
            // callback does not add up as drift. After a late block the sleep is shorter, or none,
            // until the pace is regained.
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration> (period);
            std::this_thread::sleep_until (next);
        }
    }

    void fillInputs()
    {
        // The phase step per sample: 220 Hz at 44100 Hz gives about 0.0313 radians, or some 200
        // samples per cycle.
        const double step = kTwoPi * double (config.inputFrequency) / sampleRate;
        for (int i = 0; i < bufferSize; ++i)
        {
            const float value = config.inputAmplitude * float (std::sin (phase));
            for (auto& channel : inputData)
                channel[size_t (i)] = value;
            // The phase is kept across blocks, which joins them without a jump, and wrapped below
            // two pi so that it stays precise in long runs.
            phase = std::fmod (phase + step, kTwoPi);
        }
    }

    void measureOutputs()
    {
        // Begins with the peak of the earlier blocks, so the stored figure is that of the whole
        // run.
        float peak = figures->outputPeak.load();
        double squares = 0.0;
        bool finite = true;
        for (const auto& channel : outputData)
            for (const float value : channel)
            {
                // Once false, the stored flag stays false until the next open. It is what reveals
                // a NaN, since std::max keeps the old peak when the comparison with a NaN fails.
                finite = finite && std::isfinite (value);
                peak = std::max (peak, std::fabs (value));
                squares += double (value) * double (value);
            }
        figures->outputPeak = peak;
        figures->outputSquares = figures->outputSquares.load() + squares;
        figures->finite = figures->finite.load() && finite;
        figures->samples += bufferSize;
        ++figures->blocks;
    }

    void writeReport() const
    {
        if (config.reportFile.isEmpty())
            return;
        // Playing time counted from the samples that callbacks handled, not from the clock.
        const double seconds = double (figures->samples.load()) / sampleRate;
        // The number of single values behind the sum of squares. One block of 512 samples on 2
        // outputs is 1024 values; if all are 0.5, the squares add up to 256 and the RMS is sqrt
        // (256 / 1024) = 0.5. A run without blocks gives 0 here, and the RMS is then written as 0
        // without a division.
        const double values = double (figures->samples.load()) * double (juce::jmax (1, figures->activeOutputs.load()));
        // The object is reference-counted: the juce::var made below takes hold of it and frees it.
        auto* report = new juce::DynamicObject();
        report->setProperty ("device", getName());
        report->setProperty ("blocks", double (figures->blocks.load()));
        report->setProperty ("seconds", seconds);
        report->setProperty ("sampleRate", sampleRate);
        report->setProperty ("outputPeak", double (figures->outputPeak.load()));
        report->setProperty ("outputRms", values > 0.0 ? std::sqrt (figures->outputSquares.load() / values) : 0.0);
        report->setProperty ("finite", figures->finite.load());
        juce::File (config.reportFile).replaceWithText (juce::JSON::toString (juce::var (report)));
    }

    // Used only to compare with the failing device name; the device itself goes by the name given
    // to its base class.
    const juce::String inputName;
    const DummyAudioDeviceType::Config config;
    const std::shared_ptr<DummyAudioDeviceType::Figures> figures;
    // Guards the callback pointer, and is held for the whole of a block.
    juce::CriticalSection callbackLock;
    juce::AudioIODeviceCallback* callback = nullptr;
    juce::BigInteger activeInputs, activeOutputs;
    double sampleRate = 44100.0;
    int bufferSize = 512;
    double phase = 0.0;
    bool opened = false;
    juce::String lastError;
    std::vector<std::vector<float>> inputData, outputData;
};
} // namespace

DummyAudioDeviceType::DummyAudioDeviceType() : DummyAudioDeviceType (Config()) {}

// The base class is initialised first, so it reads the type name before the config is moved from.
DummyAudioDeviceType::DummyAudioDeviceType (Config chosen)
    : juce::AudioIODeviceType (chosen.typeName), config (std::move (chosen)), figures (std::make_shared<Figures>())
{
}

juce::StringArray DummyAudioDeviceType::getDeviceNames (bool) const { return config.deviceNames; }

int DummyAudioDeviceType::getDefaultDeviceIndex (bool) const { return config.deviceNames.isEmpty() ? -1 : 0; }

int DummyAudioDeviceType::getIndexOfDevice (juce::AudioIODevice* device, bool) const
{
    return device != nullptr ? config.deviceNames.indexOf (device->getName()) : -1;
}

juce::AudioIODevice* DummyAudioDeviceType::createDevice (const juce::String& outputDeviceName,
                                                         const juce::String& inputDeviceName)
{
    // The output name decides, and the input name serves when there is no output. Unless the
    // choices are separate, the input name is then replaced by the device's own.
    const juce::String name = outputDeviceName.isNotEmpty() ? outputDeviceName : inputDeviceName;
    const juce::String input = config.separateInputsAndOutputs ? inputDeviceName : name;
    // An empty input name passes, for a device opened for output only. An unknown name gives null.
    if (! config.deviceNames.contains (name) || (input.isNotEmpty() && ! config.deviceNames.contains (input)))
        return nullptr;
    // The caller owns the device.
    return new DummyAudioDevice (name, input, config, figures);
}

juce::String DummyAudioDeviceType::reportFileFromEnvironment()
{
    // An unset variable gives an empty string, which as Config::reportFile means no report.
    return juce::SystemStats::getEnvironmentVariable ("ZUNT_DUMMY_AUDIO_REPORT", {});
}
