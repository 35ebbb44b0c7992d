#pragma once

#include <functional>

namespace qm::device
{
/** The thread on which MIDI ports are opened. JUCE's ports open on its message thread, so
    discovery and the unit hand their opening work to it and wait. */
class PortThread
{
public:
    virtual ~PortThread() = default;
    /** Any thread: runs work on the port thread and returns once it has ended. */
    virtual void call (const std::function<void()>& work) = 0;
};

/** JUCE's message thread (JuceMidiPorts.cpp). Called on the message thread itself it runs the work
    at once; from another thread it waits for the message loop to run it, so a message loop must
    be running (the program's, or a test's on its main thread). */
class JuceMessageThread final : public PortThread
{
public:
    void call (const std::function<void()>& work) override;
};
} // namespace qm::device
