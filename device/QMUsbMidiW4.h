#pragma once

#include "MidiPortPairDevice.h"
#include "UnitDiscovery.h"

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace qm::device
{
/** One preset to send: its position on the unit and the amp folder it is read from. */
struct PresetUploadEntry
{
    int model = 0;
    int type = 0;
    std::string folderUtf8;
};

/** The hardware unit with one id, reached over the input and output port that discovery found for
    it. Opening looks the id up in the registry and opens those ports by identifier on the port
    thread; the last record found is kept, so a unit that a later scan missed still reopens on its
    known ports. Beyond the device's exchanges it selects presets and uploads lists of them.

    Threads: open and close from any thread but the port thread (they take turns); send from any
    thread; the routing of what the unit sends runs on the input's thread. Shared between the
    connection, its cached state and the threads running sessions on it. */
class QMUsbMidiW4 final : public MidiPortPairDevice
{
public:
    /** The discovery must outlive the unit. Its delays are the unit's. */
    QMUsbMidiW4 (const UnitId& unitId, UnitDiscovery& discovery);
    ~QMUsbMidiW4() override;

    const UnitId& getUnitId() const { return unitId; }

    /** Both ports open: true at once when they are; false when the id was never discovered or a
        port does not open (nothing stays open then). */
    bool open() override;

    /** The caller's thread: a program change on MIDI channel 1 to preset type x 5 + model. */
    void selectPreset (int model, int type);

    using UploadProgress = std::function<void (int percent)>;
    /** The caller's thread, blocked for the whole upload: sends the presets in list order, reporting
        the share done after each and 100 once more at the end; at the first that fails it reports -1
        and stops. False after a failed entry (the ones before it stay on the unit). */
    bool uploadPresets (const std::vector<PresetUploadEntry>& entries, const UploadProgress& progress);

    /** The record the unit last opened by, if it was ever found. */
    std::optional<DiscoveredUnit> getPortRecord() const;

    /** Chunks of a preset upload. */
    static constexpr int kUploadChunkBytes = 200;

private:
    const UnitId unitId;
    UnitDiscovery& discovery;
    mutable std::mutex recordLock;
    std::optional<DiscoveredUnit> portRecord;
};
} // namespace qm::device
