#include "JuceMidiPorts.h"
#include "PortThread.h"

#include <juce_audio_devices/juce_audio_devices.h>

namespace qm::device
{
namespace
{
    std::vector<MidiPortInfo> toPortList (const juce::Array<juce::MidiDeviceInfo>& devices)
    {
        std::vector<MidiPortInfo> ports;
        for (const auto& device : devices)
            ports.push_back ({ device.name.toStdString(), device.identifier.toStdString() });
        return ports;
    }

    class JuceInputPort final : public MidiInputPort, private juce::MidiInputCallback
    {
    public:
        JuceInputPort (const juce::String& identifier, MidiInputHandler handler) : handler (std::move (handler))
        {
            input = juce::MidiInput::openDevice (identifier, this);
        }

        bool isOpen() const { return input != nullptr; }
        void start() override { input->start(); }
        void stop() override { input->stop(); }

    private:
        /** JUCE's MIDI input thread. */
        void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message) override
        {
            handler (message.getRawData(), message.getRawDataSize());
        }

        MidiInputHandler handler;
        std::unique_ptr<juce::MidiInput> input; // destroyed first: it stops the thread that calls the handler
    };

    class JuceOutputPort final : public MidiOutputPort
    {
    public:
        explicit JuceOutputPort (std::unique_ptr<juce::MidiOutput> output) : output (std::move (output)) {}

        bool send (const uint8_t* bytes, int length) override
        {
            if (bytes == nullptr || length <= 0)
                return false;
            output->sendMessageNow (juce::MidiMessage (bytes, length));
            return true;
        }

    private:
        std::unique_ptr<juce::MidiOutput> output;
    };
} // namespace

std::vector<MidiPortInfo> JuceMidiPortProvider::listInputs() { return toPortList (juce::MidiInput::getAvailableDevices()); }

std::vector<MidiPortInfo> JuceMidiPortProvider::listOutputs() { return toPortList (juce::MidiOutput::getAvailableDevices()); }

std::unique_ptr<MidiInputPort> JuceMidiPortProvider::openInput (const std::string& identifier, MidiInputHandler handler)
{
    auto port = std::make_unique<JuceInputPort> (juce::String (identifier), std::move (handler));
    if (! port->isOpen())
        return nullptr;
    return port;
}

std::unique_ptr<MidiOutputPort> JuceMidiPortProvider::openOutput (const std::string& identifier)
{
    auto output = juce::MidiOutput::openDevice (juce::String (identifier));
    if (output == nullptr)
        return nullptr;
    return std::make_unique<JuceOutputPort> (std::move (output));
}
void JuceMessageThread::call (const std::function<void()>& work)
{
    juce::MessageManager::getInstance()->callFunctionOnMessageThread (
        [] (void* argument) -> void* {
            (*static_cast<const std::function<void()>*> (argument))();
            return nullptr;
        },
        const_cast<std::function<void()>*> (&work));
}
} // namespace qm::device
