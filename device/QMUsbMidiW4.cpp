#include "QMUsbMidiW4.h"

#include "PresetTransferSessions.h"

namespace qm::device
{
QMUsbMidiW4::QMUsbMidiW4 (const UnitId& unitId, UnitDiscovery& discovery)
    : MidiPortPairDevice (discovery.getPorts(), discovery.getDelays()), unitId (unitId), discovery (discovery)
{
}

QMUsbMidiW4::~QMUsbMidiW4() { close(); }

bool QMUsbMidiW4::open()
{
    DiscoveredUnit record;
    {
        std::lock_guard<std::mutex> guard (recordLock);
        if (discovery.findDiscoveredUnit (unitId, record))
            portRecord = record;
        else if (portRecord.has_value())
            record = *portRecord;
        else
            return false;
    }
    bool opened = false;
    discovery.getPortThread().call ([&] { opened = openPorts (record.inputIdentifier, record.outputIdentifier); });
    return opened;
}

void QMUsbMidiW4::selectPreset (int model, int type)
{
    const uint8_t programChange[] = { 0xC0, uint8_t ((model + 5 * type) & 0x7F) };
    send (programChange, 2);
}

bool QMUsbMidiW4::uploadPresets (const std::vector<PresetUploadEntry>& entries, const UploadProgress& progress)
{
    const float count = float (entries.size());
    int done = 0;
    for (const auto& entry : entries)
    {
        UploadPresetSession upload (entry.model, entry.type, kUploadChunkBytes, uint64_t (getDelays().restoreChunkPauseMs));
        upload.loadFromFolder (entry.folderUtf8); // a preset that cannot be packed fails the run below
        if (! upload.run (this))
        {
            progress (-1);
            return false;
        }
        ++done;
        progress (int (float (done) / count * 100.0f));
    }
    if (! entries.empty())
        progress (100);
    return true;
}

std::optional<DiscoveredUnit> QMUsbMidiW4::getPortRecord() const
{
    std::lock_guard<std::mutex> guard (recordLock);
    return portRecord;
}
} // namespace qm::device
