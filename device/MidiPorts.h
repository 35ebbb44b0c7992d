#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qm::device
{
/** One MIDI port as the system lists it: the name a person reads and the identifier it is opened by. */
struct MidiPortInfo
{
    std::string name;
    std::string identifier;
};

/** An open input port. It calls its handler on its own input thread, once per whole message,
    between start and stop; after stop or destruction returns, the handler is not running and is
    not called again. */
class MidiInputPort
{
public:
    virtual ~MidiInputPort() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
};

/** An open output port. */
class MidiOutputPort
{
public:
    virtual ~MidiOutputPort() = default;
    /** One whole MIDI message, sent at once; false when the port is gone. One thread at a time. */
    virtual bool send (const uint8_t* bytes, int length) = 0;
};

/** The input thread: one whole received message. */
using MidiInputHandler = std::function<void (const uint8_t* bytes, int length)>;

/** The system's MIDI ports: where the unit shows up as one input and one output. The real one is
    JUCE's device lists; tests plug in ports that lead to a fake unit. Any thread. */
class MidiPortProvider
{
public:
    virtual ~MidiPortProvider() = default;
    virtual std::vector<MidiPortInfo> listInputs() = 0;
    virtual std::vector<MidiPortInfo> listOutputs() = 0;
    /** Null when no input has that identifier or it cannot be opened. Not started. */
    virtual std::unique_ptr<MidiInputPort> openInput (const std::string& identifier, MidiInputHandler handler) = 0;
    /** Null when no output has that identifier or it cannot be opened. */
    virtual std::unique_ptr<MidiOutputPort> openOutput (const std::string& identifier) = 0;
};
} // namespace qm::device
