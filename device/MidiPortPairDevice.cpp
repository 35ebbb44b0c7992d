#include "MidiPortPairDevice.h"

namespace qm::device
{
MidiPortPairDevice::MidiPortPairDevice (MidiPortProvider& ports, std::string inputIdentifier,
                                        std::string outputIdentifier, UnitDelays delays)
    : QMDevice (delays), ports (ports), inputIdentifier (std::move (inputIdentifier)),
      outputIdentifier (std::move (outputIdentifier))
{
}

MidiPortPairDevice::MidiPortPairDevice (MidiPortProvider& ports, UnitDelays delays) : QMDevice (delays), ports (ports) {}

MidiPortPairDevice::~MidiPortPairDevice() { close(); }

bool MidiPortPairDevice::open() { return openPorts (inputIdentifier, outputIdentifier); }

bool MidiPortPairDevice::openPorts (const std::string& inputId, const std::string& outputId)
{
    std::lock_guard<std::mutex> turn (openLock);
    if (isOpen())
        return true;
    auto newInput = ports.openInput (inputId, [this] (const uint8_t* bytes, int length) {
        handleIncomingSysEx (bytes, length);
    });
    if (newInput == nullptr)
        return false;
    auto newOutput = ports.openOutput (outputId);
    if (newOutput == nullptr)
        return false; // the input closes with newInput
    {
        std::lock_guard<std::mutex> lock (portLock);
        output = std::move (newOutput);
    }
    newInput->start();
    std::lock_guard<std::mutex> lock (portLock);
    input = std::move (newInput);
    return true;
}

void MidiPortPairDevice::close()
{
    std::lock_guard<std::mutex> turn (openLock);
    std::unique_ptr<MidiInputPort> closingInput;
    std::unique_ptr<MidiOutputPort> closingOutput;
    {
        std::lock_guard<std::mutex> lock (portLock);
        closingInput = std::move (input);
        closingOutput = std::move (output);
    }
    // Outside the lock: the input's last delivery may still be routing (and a callback sending).
    closingInput.reset();
}

int MidiPortPairDevice::send (const uint8_t* bytes, int length)
{
    std::lock_guard<std::mutex> lock (portLock);
    if (output == nullptr || ! output->send (bytes, length))
        return -1;
    return length;
}

bool MidiPortPairDevice::isOpen() const
{
    std::lock_guard<std::mutex> lock (portLock);
    return input != nullptr && output != nullptr;
}
} // namespace qm::device
