/*
 * Fills a cache from the attached unit, hands out copies of it and reports status changes through
 * shared callbacks. A sync clears the lists, then reads firmware, presets and tables, where the
 * first failure ends it, then the switch and slot, and last the serial number, whose success sets
 * the connected status. Sessions talk to the unit with the cache lock released; it is taken only
 * to store a result. Presets sit in one flat list at type * 5 + model, an order that reading,
 * listing and moving all rely on.
 */
#include "DeviceContext.h"

#include "FirmwareReadSessions.h"
#include "PresetRecordJson.h"
#include "PresetTransferSessions.h"
#include "QMUsbMidiW4.h"
#include "UnitSettingSessions.h"

#include <algorithm>

namespace qm::device
{
namespace
{
    struct Category
    {
        const char* name;
        const char* description;
    };
    // The position in this array is the preset type: entry 3 describes the presets at indices 15
    // to 19. Reordering the rows would put names on the wrong presets.
    constexpr Category kCategories[] = {
        { "Clean", "ZUNT Head Clean Type with pure, clean tones" },
        { "Glassy", "ZUNT Head Glassy Type with clear, creamy distortion sound" },
        { "Blues", "ZUNT Head Blues Type with warm, soulful tones" },
        { "Crunch", "ZUNT Head Crunch Type with crunchy, distorted sound" },
        { "Metal", "ZUNT Head Metal Type with the best hi-gain amp models" },
    };
    constexpr int kModelsPerType = 5;

    /** Replaces the fields of the first entry matching, or appends the entry. */
    template <typename Entry, typename Matches, typename Update>
    void upsert (std::vector<Entry>& table, const Entry& entry, Matches&& matches, Update&& update)
    {
        // The cached entry is passed first and the new one second, here and in update. Only the
        // first match is changed; later duplicates stay as they are.
        const auto found = std::find_if (table.begin(), table.end(), [&] (const Entry& e) { return matches (e, entry); });
        if (found == table.end())
            table.push_back (entry);
        else
            update (*found, entry);
    }
} // namespace

void DeviceEvents::setStatusCallback (Callback callback)
{
    // An empty function becomes a null slot, which notify skips. A new object is made for each
    // installation instead of changing the old one, so a thread still running the previous
    // callback keeps a valid function.
    auto slot = callback ? std::make_shared<const Callback> (std::move (callback)) : nullptr;
    std::lock_guard<std::mutex> guard (lock);
    statusCallback = std::move (slot);
}

void DeviceEvents::setDisconnectCallback (Callback callback)
{
    auto slot = callback ? std::make_shared<const Callback> (std::move (callback)) : nullptr;
    std::lock_guard<std::mutex> guard (lock);
    disconnectCallback = std::move (slot);
}

std::shared_ptr<const DeviceEvents::Callback> DeviceEvents::get (const std::shared_ptr<const Callback>& slot) const
{
    // The argument refers to a member slot, so it may be read only under the lock. The returned
    // copy is made before the guard is released and keeps the callback alive while it runs
    // unlocked.
    std::lock_guard<std::mutex> guard (lock);
    return slot;
}

void DeviceEvents::notify (const std::shared_ptr<const Callback>& callback,
                           const std::shared_ptr<DeviceContext>& context) const
{
    // The flag mutes the event only; a status stored by setStatus during an update stays stored
    // and is not announced later.
    if (callback != nullptr && ! isFirmwareUpdateRunning())
        (*callback) (context);
}

void DeviceEvents::notifyStatus (const std::shared_ptr<DeviceContext>& context) const
{
    notify (get (statusCallback), context);
}

void DeviceEvents::notifyDisconnect (const std::shared_ptr<DeviceContext>& context) const
{
    notify (get (disconnectCallback), context);
}

std::shared_ptr<DeviceContext> DeviceContext::make (std::shared_ptr<DeviceEvents> events, PresetIconRenderer icons)
{
    // The constructor is private, out of reach of std::make_shared, hence the plain new. Shared
    // ownership from the start is what lets setStatus use shared_from_this.
    return std::shared_ptr<DeviceContext> (new DeviceContext (std::move (events), std::move (icons)));
}

DeviceContext::DeviceContext (std::shared_ptr<DeviceEvents> events, PresetIconRenderer icons)
    : events (events != nullptr ? std::move (events) : std::make_shared<DeviceEvents>()), icons (std::move (icons))
{
}

void DeviceContext::setDevice (std::shared_ptr<QMUsbMidiW4> newUnit)
{
    std::lock_guard<std::mutex> guard (cacheLock);
    unit = std::move (newUnit);
}

std::shared_ptr<QMUsbMidiW4> DeviceContext::getDevice() const
{
    std::lock_guard<std::mutex> guard (cacheLock);
    return unit;
}

void DeviceContext::setStatus (int32_t newStatus)
{
    // The exchange stores and compares in one step, so when two threads set the same new status
    // only one raises the event. Call this without cacheLock held: the callback runs right here
    // and may use the getters, which take that non-recursive lock.
    if (status.exchange (newStatus) != newStatus)
        events->notifyStatus (shared_from_this());
}

// The constant false lets a failing read set the status and stop the sync in a single return
// statement.
bool DeviceContext::endSync (int32_t finalStatus)
{
    setStatus (finalStatus);
    return false;
}

void DeviceContext::sync()
{
    // Taken before cacheLock and held to the end, including during status callbacks. A callback
    // must therefore not call sync on the same context from its own thread, as it would wait for
    // itself.
    std::lock_guard<std::mutex> turn (syncTurn);
    {
        std::lock_guard<std::mutex> guard (cacheLock);
        presets.clear();
        customCC.clear();
        customPC.clear();
        customSwitchKnob.clear();
        firmwareInfo = {};
    }
    setStatus (DeviceStatus::kSyncing);
    // Short-circuiting keeps later reads from starting after a failure, which has already set its
    // final status.
    if (! readFirmware() || ! readPresets() || ! readTables())
        return;
    readSwitchAndSlot();
    readSerialNumber();
}

bool DeviceContext::readFirmware()
{
    const auto device = getDevice();
    DownloadFirmwareStatusSession firmwareStatus;
    if (! firmwareStatus.run (device.get()))
        return endSync (DeviceStatus::kSyncFailed);
    // The exchange succeeded, yet the sync ends here: the version, presets and tables are not
    // requested from a unit in its bootloader, and the cleared lists stay empty.
    if (firmwareStatus.getStatus() == firmware::kStatusBootloader)
        return endSync (DeviceStatus::kBootloader);

    DownloadFirmwareVersionSession version;
    if (! version.run (device.get()))
        return endSync (DeviceStatus::kSyncFailed);
    std::lock_guard<std::mutex> guard (cacheLock);
    firmwareInfo = version.getFirmwareInfo();
    return true;
}

bool DeviceContext::readPresets()
{
    const auto device = getDevice();
    for (int i = 0; i < kPresetCount; ++i)
    {
        // The model runs fastest: i = 7 asks for model 2 of type 1, which lands at index 1 * 5 + 2
        // = 7. Appending in this order is what makes the index formula hold.
        DownloadPresetSession download (i % kModelsPerType, i / kModelsPerType);
        if (! download.run (device.get()))
            return endSync (DeviceStatus::kSyncFailed);
        Json::Value entry = presetEntry (download.getRecord());
        // Locked for each append, after the download and the icon drawing are done. Readers can
        // thus see a partly filled list while a sync runs.
        std::lock_guard<std::mutex> guard (cacheLock);
        presets.push_back (std::move (entry));
    }
    return true;
}

Json::Value DeviceContext::presetEntry (const HwPresetBuffer& record) const
{
    Json::Value entry (Json::objectValue);
    entry["data"] = unpackPresetData (record);
    entry["meta"] = unpackPresetMeta (record);
    entry["template"] = unpackPresetTemplate (record);
    const Json::Value& meta = entry["meta"];
    // Metadata that is not an object gives an empty name, since a lookup by key is not valid on
    // other JSON types. A displayName that is not text is likewise passed to the renderer as an
    // empty string.
    const Json::Value name = meta.isObject() ? meta.get ("displayName", "") : Json::Value ("");
    entry["icon"] = icons ? icons (entry["template"], name.isString() ? name.asString() : std::string()) : std::string();
    return entry;
}

// The table must be one of the cache's own lists, because it is assigned under cacheLock. It is
// replaced as a whole after a successful download, so readers never see half a table.
template <typename Session, typename Entry>
bool DeviceContext::readTable (QMDevice* device, std::vector<Entry>& table)
{
    Session download { std::vector<Entry> {} }; // no keys: the whole table
    if (! download.run (device))
        return endSync (DeviceStatus::kSyncFailed);
    std::lock_guard<std::mutex> guard (cacheLock);
    table = download.getResult();
    return true;
}

bool DeviceContext::readTables()
{
    const auto device = getDevice();
    // The order matters on failure: if the PC read fails, the CC table just read is kept and the
    // switch/knob read is not tried.
    return readTable<DownloadCustomizeCCSession> (device.get(), customCC)
           && readTable<DownloadCustomizePCSession> (device.get(), customPC)
           && readTable<DownloadCustomSwitchKnobSession> (device.get(), customSwitchKnob);
}

void DeviceContext::readSwitchAndSlot()
{
    const auto device = getDevice();
    GetSwitchOnOffSession cabinet (kCabinetSwitch);
    // A failed read counts as off and does not end the sync. The result is looked at only after a
    // successful run.
    const bool on = cabinet.run (device.get()) && cabinet.getResult() != 0;
    setSwitchOn (on);

    // A unit left on the amp being edited is sent back to its stored presets.
    GetCurrentPresetSlotSession slot;
    // Stored positions use 0 to 4 for both numbers, so either one above 4 means the unit is not on
    // a stored preset. If the slot can't be read nothing is sent, and the outcome of sending it
    // back does not affect the sync.
    if (slot.run (device.get()) && (slot.getResult().model > 4 || slot.getResult().type > 4))
    {
        SetToHwPresetPositionSession back;
        back.run (device.get());
    }
}

void DeviceContext::readSerialNumber()
{
    DownloadSerialNumberSession serial;
    if (! serial.run (getDevice().get()))
    {
        endSync (DeviceStatus::kSyncFailed);
        return;
    }
    {
        std::lock_guard<std::mutex> guard (cacheLock);
        serialNumber = serial.getResult();
    }
    // Set outside the block above, since the status callback may read the cache. It comes last so
    // that a listener told of the connection finds the serial number and the lists in place.
    setStatus (DeviceStatus::kConnected);
}

void DeviceContext::disconnect()
{
    // Closing goes through a copied reference, outside cacheLock, and before the status event. The
    // context keeps its unit and cached data; a context without a unit just changes status.
    if (const auto device = getDevice())
        device->close();
    setStatus (DeviceStatus::kEjected);
}

std::vector<Json::Value> DeviceContext::getPresets() const
{
    std::lock_guard<std::mutex> guard (cacheLock);
    return presets;
}

Json::Value DeviceContext::getPreset (int index) const
{
    std::lock_guard<std::mutex> guard (cacheLock);
    // The negative check must come before the conversion to size_t, which would turn -1 into a
    // huge index.
    if (index < 0 || index >= int (presets.size()))
        return Json::Value();
    return presets[std::size_t (index)];
}

bool DeviceContext::setPreset (int index, Json::Value preset)
{
    std::lock_guard<std::mutex> guard (cacheLock);
    // Only an existing position can be replaced; the list never grows here, so an upload finished
    // while a sync is refilling it may find no place and get false.
    if (index < 0 || index >= int (presets.size()))
        return false;
    presets[std::size_t (index)] = std::move (preset);
    return true;
}

std::vector<CustomCCEntry> DeviceContext::getCustomCC() const
{
    std::lock_guard<std::mutex> guard (cacheLock);
    return customCC;
}

std::vector<CustomPCEntry> DeviceContext::getCustomPC() const
{
    std::lock_guard<std::mutex> guard (cacheLock);
    return customPC;
}

std::vector<CustomSwitchKnobEntry> DeviceContext::getCustomSwitchKnob() const
{
    std::lock_guard<std::mutex> guard (cacheLock);
    return customSwitchKnob;
}

bool DeviceContext::isSwitchOn() const
{
    std::lock_guard<std::mutex> guard (cacheLock);
    return switchOn;
}

void DeviceContext::setSwitchOn (bool on)
{
    std::lock_guard<std::mutex> guard (cacheLock);
    switchOn = on;
}

FirmwareInfo DeviceContext::getFirmwareInfo() const
{
    std::lock_guard<std::mutex> guard (cacheLock);
    return firmwareInfo;
}

std::string DeviceContext::getSerialNumber() const
{
    std::lock_guard<std::mutex> guard (cacheLock);
    return serialNumber;
}

DeviceContext::RealtimeValues DeviceContext::getRealtimeValues() const
{
    std::lock_guard<std::mutex> guard (cacheLock);
    return realtime;
}

void DeviceContext::setRealtimeValues (const RealtimeValues& values)
{
    std::lock_guard<std::mutex> guard (cacheLock);
    realtime = values;
}

Json::Value DeviceContext::getCategories() const
{
    // One copy serves the whole loop, so all categories come from the same moment even if a sync
    // or move runs meanwhile.
    const auto cached = getPresets();
    Json::Value categories (Json::arrayValue);
    for (int type = 0; type < int (std::size (kCategories)); ++type)
    {
        Json::Value category (Json::objectValue);
        category["category"] = kCategories[type].name;
        category["description"] = kCategories[type].description;
        Json::Value amps (Json::arrayValue);
        for (int model = 0; model < kModelsPerType; ++model)
        {
            const std::size_t index = std::size_t (type * kModelsPerType + model);
            // A preset not in the cache gives null rather than being left out, so amps keeps five
            // items and an item's position remains its model number.
            amps.append (index < cached.size() ? cached[index].get ("meta", Json::Value()) : Json::Value());
        }
        category["amps"] = amps;
        category["sortOrder"] = type;
        categories.append (category);
    }
    return categories;
}

void DeviceContext::movePreset (int32_t type, int32_t fromModel, int32_t toModel)
{
    const auto inRange = [] (int32_t v) { return v >= 0 && v < kModelsPerType; };
    if (! inRange (type) || ! inRange (fromModel) || ! inRange (toModel))
        return;
    std::lock_guard<std::mutex> guard (cacheLock);
    // A list that a sync is still filling, or that a failed one left short, is not touched,
    // because the iterators below need all 25 positions.
    if (presets.size() < std::size_t (kPresetCount))
        return;
    const auto from = presets.begin() + type * kModelsPerType + fromModel;
    // Copied first, because erase destroys the element and invalidates the iterator.
    Json::Value moving = *from;
    presets.erase (from);
    // The target is counted after the erase, which works in both directions. For type 1 from model
    // 0 to 3, index 5 is removed, the presets at 6 to 8 slide to 5 to 7, and the moved one goes in
    // at 8; index 9 and the other types end up where they were.
    presets.insert (presets.begin() + type * kModelsPerType + toModel, std::move (moving));
}

void DeviceContext::setCustomCC (const CustomCCEntry& entry)
{
    std::lock_guard<std::mutex> guard (cacheLock);
    // Matched by control, not by sameKey: with controller 20 cached for knob 3, an entry of
    // controller 21 for knob 3 changes the 20 to 21 instead of adding a second row.
    upsert (
        customCC, entry, [] (const CustomCCEntry& a, const CustomCCEntry& b) { return a.knob == b.knob; },
        [] (CustomCCEntry& cached, const CustomCCEntry& e) { cached.controlNumber = e.controlNumber; });
}

void DeviceContext::setCustomPC (const CustomPCEntry& entry)
{
    std::lock_guard<std::mutex> guard (cacheLock);
    // The position, type and model together, identifies the row, so a new program number for a
    // position replaces its old one. Two positions may still hold the same program number, as
    // nothing here compares those.
    upsert (
        customPC, entry, [] (const CustomPCEntry& a, const CustomPCEntry& b) { return a.type == b.type && a.model == b.model; },
        [] (CustomPCEntry& cached, const CustomPCEntry& e) { cached.presetNumber = e.presetNumber; });
}

void DeviceContext::setCustomSwitchKnob (const CustomSwitchKnobEntry& entry)
{
    std::lock_guard<std::mutex> guard (cacheLock);
    // Here the match is the table's own key, so the whole entry can be overwritten, action and
    // block parameter included.
    upsert (
        customSwitchKnob, entry,
        [] (const CustomSwitchKnobEntry& a, const CustomSwitchKnobEntry& b) { return a.customId == b.customId; },
        [] (CustomSwitchKnobEntry& cached, const CustomSwitchKnobEntry& e) { cached = e; });
}
} // namespace qm::device
