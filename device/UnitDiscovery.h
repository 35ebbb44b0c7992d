#pragma once

#include "MidiPorts.h"
#include "PortThread.h"
#include "UnitDelays.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace qm::device
{
/** The 8 bytes a unit answers the id query with. */
using UnitId = std::array<uint8_t, 8>;

/** One unit found by a scan: its id and the input and output port it answered on, by their
    positions in the scan's port lists and by their identifiers. The unit opens by identifier, so
    a port list that changed since the scan never leads it to another device's ports. */
struct DiscoveredUnit
{
    UnitId unitId {};
    int32_t inputIndex = -1;
    int32_t outputIndex = -1;
    std::string inputIdentifier;
    std::string outputIdentifier;
};

/** Any thread: the unit id as 16 lower-case hexadecimal digits, two per byte in byte order. */
std::string idToHexString (const UnitId& id);

/** Finds which input and output port belong to which unit: every port whose name holds the model
    code "W4" is opened, each such output in turn is sent the id query and given a listening
    window, and a reply is credited to the output whose window is open. The registry keeps the
    result of the last scan, in the order the replies came.

    Threads: a scan blocks its caller (one window per matching output) and opens ports on the port
    thread; replies arrive on the inputs' threads; the lookups run on any thread and see a partial
    registry while a scan runs. Whole scans take turns. */
class UnitDiscovery
{
public:
    /** The model code a port name must contain, exactly as written. */
    static constexpr const char* kModelCode = "W4";

    /** The provider and the port thread must outlive the discovery. */
    UnitDiscovery (MidiPortProvider& ports, PortThread& portThread, UnitDelays delays = {});
    ~UnitDiscovery();
    UnitDiscovery (const UnitDiscovery&) = delete;
    UnitDiscovery& operator= (const UnitDiscovery&) = delete;

    /** Any thread but the port thread: replaces the registry with the units that answer now;
        returns when every scan port is closed again. */
    void scanDevices();

    /** Any thread: a copy of the registry. */
    std::vector<DiscoveredUnit> getDiscoveredUnits() const;
    /** Any thread: the first record with that id; false when there is none. */
    bool findDiscoveredUnit (const UnitId& id, DiscoveredUnit& out) const;
    /** Any thread: the registry's first record; false when it is empty. */
    bool getFirstDiscoveredUnit (DiscoveredUnit& out) const;

    /** Where the units found here are reached. */
    MidiPortProvider& getPorts() const { return ports; }
    PortThread& getPortThread() const { return portThread; }
    const UnitDelays& getDelays() const { return delays; }

private:
    struct ScanInput;
    /** An input's thread: records the first id reply of that input. */
    void handleReply (ScanInput& input, const uint8_t* bytes, int length);
    void openScanInputs();
    void queryOutputs();

    MidiPortProvider& ports;
    PortThread& portThread;
    const UnitDelays delays;

    std::mutex scanLock;
    mutable std::recursive_mutex registryLock;
    std::vector<DiscoveredUnit> registry;

    // Written by the scanning thread before the first query and left alone until every scan input
    // is closed, so the input threads only read them.
    std::vector<std::unique_ptr<ScanInput>> scanInputs;
    std::vector<MidiPortInfo> scanOutputs;
    /** The position in scanOutputs whose window is open; -1 between windows. */
    std::atomic<int> currentOutputIndex { -1 };
};
} // namespace qm::device
