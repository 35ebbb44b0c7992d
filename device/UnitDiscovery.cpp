#include "UnitDiscovery.h"

#include "SysExFrame.h"
#include "UnitCommands.h"

#include <chrono>
#include <thread>

namespace qm::device
{
struct UnitDiscovery::ScanInput
{
    int index = -1;
    std::string identifier;
    /** Set by the first id reply: an input reports at most one unit per scan. */
    std::atomic<bool> answered { false };
    std::unique_ptr<MidiInputPort> port;
};

namespace
{
    bool carriesModelCode (const MidiPortInfo& port)
    {
        return port.name.find (UnitDiscovery::kModelCode) != std::string::npos;
    }
} // namespace

std::string idToHexString (const UnitId& id)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve (id.size() * 2);
    for (const uint8_t byte : id)
    {
        text.push_back (kDigits[byte >> 4]);
        text.push_back (kDigits[byte & 0x0F]);
    }
    return text;
}

UnitDiscovery::UnitDiscovery (MidiPortProvider& ports, PortThread& portThread, UnitDelays delays)
    : ports (ports), portThread (portThread), delays (delays)
{
}

UnitDiscovery::~UnitDiscovery()
{
    // A scan still running elsewhere would deliver into this object: wait for it.
    std::lock_guard<std::mutex> scan (scanLock);
}

void UnitDiscovery::scanDevices()
{
    std::lock_guard<std::mutex> scan (scanLock);
    currentOutputIndex.store (-1, std::memory_order_release);
    scanInputs.clear();
    {
        std::lock_guard<std::recursive_mutex> guard (registryLock);
        registry.clear();
    }
    scanOutputs = ports.listOutputs();

    openScanInputs();
    queryOutputs();

    // A closed input delivers nothing more, so the records can stay until the next scan.
    for (auto& input : scanInputs)
        input->port.reset();
}

void UnitDiscovery::openScanInputs()
{
    const auto inputs = ports.listInputs();
    for (int i = 0; i < int (inputs.size()); ++i)
    {
        if (! carriesModelCode (inputs[std::size_t (i)]))
            continue;
        auto input = std::make_unique<ScanInput>();
        input->index = i;
        input->identifier = inputs[std::size_t (i)].identifier;
        ScanInput* const record = input.get();
        portThread.call ([&] {
            record->port = ports.openInput (record->identifier, [this, record] (const uint8_t* bytes, int length) {
                handleReply (*record, bytes, length);
            });
            if (record->port != nullptr)
                record->port->start();
        });
        if (record->port != nullptr)
            scanInputs.push_back (std::move (input));
    }
}

void UnitDiscovery::queryOutputs()
{
    uint8_t query[kFrameOverhead];
    const int queryLength = buildSysExFrame (0, MessageClass::kGet, Command::kUnitId, nullptr, 0, query, int (sizeof (query)));
    for (int j = 0; j < int (scanOutputs.size()); ++j)
    {
        if (! carriesModelCode (scanOutputs[std::size_t (j)]))
            continue;
        std::unique_ptr<MidiOutputPort> output;
        portThread.call ([&] { output = ports.openOutput (scanOutputs[std::size_t (j)].identifier); });
        if (output == nullptr)
            continue;
        currentOutputIndex.store (j, std::memory_order_release);
        output->send (query, queryLength);
        std::this_thread::sleep_for (std::chrono::milliseconds (delays.discoveryQueryWindowMs));
    }
}

void UnitDiscovery::handleReply (ScanInput& input, const uint8_t* bytes, int length)
{
    if (! isValidSysExFrame (bytes, length) || getFrameClass (bytes, length) != MessageClass::kData
        || getFrameCommand (bytes, length) != Command::kUnitId)
        return;
    uint8_t payload[kPayloadCapacity];
    const int payloadLength = getFramePayload (bytes, length, payload, kPayloadCapacity);
    DiscoveredUnit unit;
    if (payloadLength < int (unit.unitId.size()))
        return; // no whole id: nothing to tell this unit by
    const int output = currentOutputIndex.load (std::memory_order_acquire);
    if (output < 0 || input.answered.exchange (true))
        return;
    std::copy (payload, payload + unit.unitId.size(), unit.unitId.begin());
    unit.inputIndex = input.index;
    unit.outputIndex = output;
    unit.inputIdentifier = input.identifier;
    unit.outputIdentifier = scanOutputs[std::size_t (output)].identifier;
    std::lock_guard<std::recursive_mutex> guard (registryLock);
    registry.push_back (std::move (unit));
}

std::vector<DiscoveredUnit> UnitDiscovery::getDiscoveredUnits() const
{
    std::lock_guard<std::recursive_mutex> guard (registryLock);
    return registry;
}

bool UnitDiscovery::findDiscoveredUnit (const UnitId& id, DiscoveredUnit& out) const
{
    std::lock_guard<std::recursive_mutex> guard (registryLock);
    for (const auto& unit : registry)
        if (unit.unitId == id)
        {
            out = unit;
            return true;
        }
    return false;
}

bool UnitDiscovery::getFirstDiscoveredUnit (DiscoveredUnit& out) const
{
    std::lock_guard<std::recursive_mutex> guard (registryLock);
    if (registry.empty())
        return false;
    out = registry.front();
    return true;
}
} // namespace qm::device
