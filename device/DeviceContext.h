#pragma once

#include "CustomEntries.h"
#include "FirmwareDialogue.h"

#include <json/value.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace qm::device
{
class DeviceContext;
struct HwPresetBuffer;
class QMDevice;
class QMUsbMidiW4;

/** Where the attached unit stands. */
namespace DeviceStatus
{
    constexpr int32_t kIdle = 0;       // just made, or its firmware is being written
    constexpr int32_t kSyncing = 1;    // the cache is being read from the unit
    constexpr int32_t kSyncFailed = 2; // a read of the sync failed; the cache holds what came before it
    constexpr int32_t kConnected = 3;  // the cache is complete
    constexpr int32_t kBootloader = 4; // the unit waits in its bootloader for firmware
    constexpr int32_t kEjected = 5;    // the page let the unit go
} // namespace DeviceStatus

/** What the program is told about the attached unit, process-wide: a status change of a context,
    and a unit gone. Both are muted while a firmware update runs, which also keeps connection
    checks from starting. Threads: any; a callback runs on the thread that raised it, outside
    every lock here, and may be replaced or removed while another thread is running it. */
class DeviceEvents
{
public:
    using Callback = std::function<void (const std::shared_ptr<DeviceContext>& context)>;

    /** Any thread: installs one (an empty function removes it). */
    void setStatusCallback (Callback callback);
    void setDisconnectCallback (Callback callback);

    /** Any thread: calls the callback unless none is set or a firmware update runs. */
    void notifyStatus (const std::shared_ptr<DeviceContext>& context) const;
    void notifyDisconnect (const std::shared_ptr<DeviceContext>& context) const;

    /** Any thread, lock-free. */
    bool isFirmwareUpdateRunning() const { return firmwareUpdateRunning.load(); }
    void setFirmwareUpdateRunning (bool running) { firmwareUpdateRunning.store (running); }

private:
    void notify (const std::shared_ptr<const Callback>& callback, const std::shared_ptr<DeviceContext>& context) const;
    std::shared_ptr<const Callback> get (const std::shared_ptr<const Callback>& slot) const;

    mutable std::mutex lock;
    std::shared_ptr<const Callback> statusCallback;
    std::shared_ptr<const Callback> disconnectCallback;
    std::atomic<bool> firmwareUpdateRunning { false };
};

/** Draws a preset's icon from its panel template and display name: the whole icon text,
    "data:image/png;base64," and the PNG's base64. Any thread. */
using PresetIconRenderer = std::function<std::string (const Json::Value& ampTemplate, const std::string& displayName)>;

/** The program's picture of the attached unit: the unit object, its status, and the cache read
    by sync (25 presets as amp JSON, three assignment tables, the cabinet switch, the firmware
    record, the serial number), plus the realtime values the page last asked for.

    Threads: any. The cache has one lock, held only to copy in or out (readers get copies; it is
    never held over an exchange with the unit or a callback). Syncs of one context take turns, so
    two never fill the same lists. The status is atomic; a change of it raises the status event
    on the changing thread. Held only through shared references (make). */
class DeviceContext : public std::enable_shared_from_this<DeviceContext>
{
public:
    static constexpr int kPresetCount = 25;
    /** The switch whose state the cache keeps: the cabinet. */
    static constexpr int32_t kCabinetSwitch = 10;

    /** Any thread: a context in status 0 with an empty cache and no unit, raising its events
        through events (its own when null). Without a renderer the presets' icons are empty texts. */
    static std::shared_ptr<DeviceContext> make (std::shared_ptr<DeviceEvents> events, PresetIconRenderer icons = {});

    /** Any thread. The unit is set once, by the thread that makes the context, before it is shared. */
    void setDevice (std::shared_ptr<QMUsbMidiW4> unit);
    std::shared_ptr<QMUsbMidiW4> getDevice() const;

    /** The events this context raises, with the firmware-update flag. */
    const std::shared_ptr<DeviceEvents>& getEvents() const { return events; }

    /** Any thread, lock-free read. */
    int32_t getStatus() const { return status.load(); }
    /** Any thread: stores the status; a change raises the status event. */
    void setStatus (int32_t newStatus);

    /** Any thread, blocked for the whole exchange: reads the unit into the cache, in a fixed order,
        ending in status 3, or 2 at the first failed read (the cache keeps what came before it),
        or 4 for a unit in its bootloader. A second sync of the context waits for the first. */
    void sync();
    /** Any thread: closes the unit, then status 5. */
    void disconnect();

    // Copies of the cache.
    std::vector<Json::Value> getPresets() const;
    /** Null for an index without a preset. */
    Json::Value getPreset (int index) const;
    /** After a successful upload: the preset at index replaced; false (nothing changed) for an
        index without a preset. */
    bool setPreset (int index, Json::Value preset);
    std::vector<CustomCCEntry> getCustomCC() const;
    std::vector<CustomPCEntry> getCustomPC() const;
    std::vector<CustomSwitchKnobEntry> getCustomSwitchKnob() const;
    bool isSwitchOn() const;
    FirmwareInfo getFirmwareInfo() const;
    std::string getSerialNumber() const;

    struct RealtimeValues
    {
        float inputPeak = 0.0f;
        float outputPeak = 0.0f;
        float transformerNeedle = 0.0f;
    };
    RealtimeValues getRealtimeValues() const;
    void setRealtimeValues (const RealtimeValues& values);
    void setSwitchOn (bool on);

    /** The five categories with the "meta" of their presets, in type order. */
    Json::Value getCategories() const;
    /** Moves the preset at (type, fromModel) to (type, toModel), shifting the ones between;
        nothing for an empty list or a position outside the 25. */
    void movePreset (int32_t type, int32_t fromModel, int32_t toModel);

    /** After a successful upload: keep the cached tables in step. A CC entry replaces the
        controller of the entry driving the same control; a PC entry the program of the entry for
        the same position; a switch/knob entry the assignment of the same custom id; else each is
        appended. */
    void setCustomCC (const CustomCCEntry& entry);
    void setCustomPC (const CustomPCEntry& entry);
    void setCustomSwitchKnob (const CustomSwitchKnobEntry& entry);

    DeviceContext (const DeviceContext&) = delete;
    DeviceContext& operator= (const DeviceContext&) = delete;

private:
    DeviceContext (std::shared_ptr<DeviceEvents> events, PresetIconRenderer icons);

    /** The sync's reads; false where a failure ends it (the status is then set). */
    bool readFirmware();
    bool readPresets();
    bool readTables();
    template <typename Session, typename Entry>
    bool readTable (QMDevice* device, std::vector<Entry>& table);
    /** Sets the status the sync ends in; false. */
    bool endSync (int32_t finalStatus);
    void readSwitchAndSlot();
    void readSerialNumber();
    Json::Value presetEntry (const HwPresetBuffer& record) const;

    const std::shared_ptr<DeviceEvents> events;
    const PresetIconRenderer icons;
    std::shared_ptr<QMUsbMidiW4> unit;
    std::atomic<int32_t> status { DeviceStatus::kIdle };
    std::mutex syncTurn;

    mutable std::mutex cacheLock;
    std::vector<Json::Value> presets;
    std::vector<CustomCCEntry> customCC;
    std::vector<CustomPCEntry> customPC;
    std::vector<CustomSwitchKnobEntry> customSwitchKnob;
    bool switchOn = false;
    RealtimeValues realtime;
    FirmwareInfo firmwareInfo;
    std::string serialNumber;
};
} // namespace qm::device
