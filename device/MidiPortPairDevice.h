#pragma once

#include "MidiPorts.h"
#include "QMDevice.h"

#include <memory>
#include <mutex>
#include <string>

namespace qm::device
{
/** A unit reached over one input and one output port of a port provider: every message of the
    input goes to the router, every send to the output. open and close from any thread but not at
    once; send from several threads at once (sends are serialised here, as an output port takes
    one message at a time). */
class MidiPortPairDevice : public QMDevice
{
public:
    MidiPortPairDevice (MidiPortProvider& ports, std::string inputIdentifier, std::string outputIdentifier,
                        UnitDelays delays = {});
    ~MidiPortPairDevice() override;

    /** Opens both ports and starts the input; true at once when already open. An input opened
        alone is closed again. */
    bool open() override;
    /** Stops and closes both ports; returns after the input's last delivery. */
    void close() override;
    /** The bytes sent, or -1 when the output is not open or the port refused. */
    int send (const uint8_t* bytes, int length) override;

    bool isOpen() const;

protected:
    /** For a device that learns its ports only when it opens: it overrides open and calls openPorts. */
    MidiPortPairDevice (MidiPortProvider& ports, UnitDelays delays);

    /** Opens both ports by identifier and starts the input; true at once when already open. An
        input opened alone is closed again. The thread the provider opens ports on. */
    bool openPorts (const std::string& inputId, const std::string& outputId);

private:
    MidiPortProvider& ports;
    const std::string inputIdentifier;
    const std::string outputIdentifier;
    std::mutex openLock; // held for a whole open or close
    mutable std::mutex portLock;
    std::unique_ptr<MidiInputPort> input;
    std::unique_ptr<MidiOutputPort> output;
};
} // namespace qm::device
