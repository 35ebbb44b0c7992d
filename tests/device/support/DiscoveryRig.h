#pragma once

// Discovery over the fake port list, opening ports on JUCE's message thread (the test's main
// thread), with windows short enough for tests and long enough for the fake unit's round trip on
// a loaded machine.

#include "MessageLoop.h"
#include "UnitDiscovery.h"
#include "UnitRig.h"

namespace qm::device::testing
{
inline UnitDelays discoveryDelays()
{
    UnitDelays delays = shortDelays();
    delays.discoveryQueryWindowMs = 500;
    delays.connectSettleMs = 20;
    delays.restoreChunkPauseMs = 0;
    delays.saveChunkPauseMs = 0;
    delays.firmwareReconnectWaitMs = 20;
    return delays;
}

struct DiscoveryRig
{
    explicit DiscoveryRig (UnitDelays delays = discoveryDelays()) : discovery (ports, messageThread, delays) {}

    /** Main thread: a scan on a worker while the message loop runs. */
    void scan()
    {
        offMessageThread ([this] { discovery.scanDevices(); });
    }

    FakeMidiPortProvider ports;
    JuceMessageThread messageThread;
    UnitDiscovery discovery;
};
} // namespace qm::device::testing
