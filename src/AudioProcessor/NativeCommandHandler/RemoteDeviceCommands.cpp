#include "RemoteDeviceCommands.h"

#include "EditorUnitSide.h"
#include "FirmwareDownload.h"
#include "QMAudioEditor.h"
#include "RemoteArguments.h"

#include "FirmwareImage.h"
#include "FirmwareReadSessions.h"
#include "QMUsbMidiW4.h"
#include "UnitFirmwareUpdate.h"
#include "UnitSettingSessions.h"

#include <algorithm>
#include <optional>

#include <thread>

using namespace qm::device;

namespace
{
const char* const kNoVersion = "999.999.999.999";

std::shared_ptr<EditorUnitSide> sideOf (const NativeContext& context)
{
    return context.editor != nullptr ? context.editor->getUnitSide() : nullptr;
}

/** The one accessor of the commands: the context when a unit is connected (status 3). */
std::shared_ptr<DeviceContext> connectedOf (const NativeContext& context)
{
    const auto side = sideOf (context);
    return side != nullptr ? side->connectedContext() : nullptr;
}

/** The context in any status. */
std::shared_ptr<DeviceContext> anyContextOf (const NativeContext& context)
{
    const auto side = sideOf (context);
    return side != nullptr ? side->getUnit().getDeviceContext() : nullptr;
}

template <typename Session>
bool runOn (const std::shared_ptr<DeviceContext>& context, Session& session)
{
    const std::shared_ptr<QMUsbMidiW4> device = context != nullptr ? context->getDevice() : nullptr;
    return device != nullptr && session.run (device.get());
}

int longTimeoutOf (const DeviceContext& context)
{
    const auto device = context.getDevice();
    return device != nullptr ? device->getDelays().longReplyTimeoutMs : 10000;
}

const char* statusText (int32_t status)
{
    switch (status)
    {
        case DeviceStatus::kSyncing: return "connecting";
        case DeviceStatus::kConnected: return "connected";
        case DeviceStatus::kBootloader: return "bootloader";
        default: return "ejected";
    }
}

/** The list the page shows: the last scan's units, the attached one with its status and name. */
Json::Value deviceList (UnitAccess& unit)
{
    const std::shared_ptr<DeviceContext> context = unit.getDeviceContext();
    const std::shared_ptr<QMUsbMidiW4> attached = context != nullptr ? context->getDevice() : nullptr;
    Json::Value list (Json::arrayValue);
    for (const DiscoveredUnit& record : unit.getDiscoveredUnits())
    {
        std::string status = "ready";
        std::string name = "unknown";
        if (attached != nullptr && attached->getUnitId() == record.unitId)
        {
            status = statusText (context->getStatus());
            if (context->getStatus() == DeviceStatus::kConnected)
            {
                GetDeviceNameSession read;
                name = runOn (context, read) ? read.getResult() : std::string();
            }
        }
        Json::Value entry (Json::objectValue);
        entry["status"] = status;
        entry["uuid"] = idToHexString (record.unitId);
        entry["name"] = name;
        list.append (entry);
    }
    return list;
}

void getDevices (NativeContext& context)
{
    const auto side = sideOf (context);
    if (side == nullptr)
        return;
    std::thread ([side] {
        if (side->getNotifier()->waitForWebview())
            side->getNotifier()->notify ("Remote.Devices", deviceList (side->getUnit()));
    }).detach();
}

void disconnect (NativeContext& context)
{
    context.result = true;
    const auto side = sideOf (context);
    if (side == nullptr)
        return;
    side->setUnitMessagesEnabled (false);
    if (const auto unit = side->getUnit().getDeviceContext())
    {
        SetToHwPresetPositionSession back;
        runOn (unit, back);
        unit->disconnect();
    }
}

void connect (NativeContext& context)
{
    const auto side = sideOf (context);
    const auto unit = anyContextOf (context);
    context.result = unit != nullptr;
    if (unit != nullptr)
        side->getUnit().startSyncThread (unit);
    if (side != nullptr)
        side->setUnitMessagesEnabled (true);
}

void factoryDefault (NativeContext& context)
{
    const auto unit = connectedOf (context);
    context.result = unit != nullptr;
    if (unit == nullptr)
        return;
    std::thread ([side = sideOf (context), unit] {
        FactoryResetSession reset;
        reset.setTimeout (longTimeoutOf (*unit));
        const bool done = runOn (unit, reset);
        if (side->getNotifier()->waitForWebview())
            side->getNotifier()->notify ("Remote.FactoryDefaultResult", Json::Value (done));
    }).detach();
}

void getCurrentPresetSlot (NativeContext& context)
{
    Json::Value slot (Json::objectValue);
    slot["model"] = -1;
    slot["type"] = -1;
    GetCurrentPresetSlotSession read;
    if (runOn (connectedOf (context), read))
    {
        slot["model"] = int (read.getResult().model);
        slot["type"] = int (read.getResult().type);
    }
    context.result = slot;
}

void updateDeviceName (NativeContext& context)
{
    const auto unit = connectedOf (context);
    context.result = false;
    if (unit == nullptr)
        return;
    const std::string name = RemoteArguments::textOf (context.argument, "name");
    SetDeviceNameSession rename (name);
    const bool renamed = runOn (unit, rename);
    UploadBleSsidSession network (RemoteDeviceCommands::networkNameOf (name));
    network.setTimeout (longTimeoutOf (*unit));
    const bool networkRenamed = runOn (unit, network);
    context.result = renamed && networkRenamed;
}

void getBootloaderVersion (NativeContext& context)
{
    const auto unit = connectedOf (context);
    context.result = unit != nullptr ? formatBootloaderVersion (unit->getFirmwareInfo()) : std::string (kNoVersion);
}

void getCurrentFirmwareVersion (NativeContext& context)
{
    const auto unit = connectedOf (context);
    DownloadFirmwareVersionSession read;
    // The fresh read only shows that the unit answers; the cached record is the one shown.
    context.result = runOn (unit, read) ? formatFirmwareVersion (unit->getFirmwareInfo()) : std::string (kNoVersion);
}

void updateFirmware (NativeContext& context)
{
    const auto side = sideOf (context);
    const auto unit = anyContextOf (context);
    context.result = unit != nullptr;
    if (unit == nullptr || ! side->getNotifier()->waitForWebview())
        return;
    std::thread ([side, unit, url = RemoteArguments::textOf (context.argument)] {
        const auto notify = [&side] (int percent) {
            side->getNotifier()->notify ("Remote.FirmwareUpdateProgress", Json::Value (percent));
        };
        const std::optional<std::vector<uint8_t>> image = side->getFirmwareDownloader()->download (url);
        if (! image.has_value())
        {
            notify (-1);
            return;
        }
        // Only the final report may say 100: a block's share never reaches it.
        flashUnitFirmware (unit, *image, [&] (int percent) {
            notify (percent == 100 || percent == -1 ? percent : std::clamp (percent, 0, 99));
        });
    }).detach();
}

void getTransformerData (NativeContext& context)
{
    const auto unit = connectedOf (context);
    Json::Value data (Json::objectValue);
    data["needle"] = unit != nullptr ? unit->getRealtimeValues().transformerNeedle : 0.0f;
    context.result = data;
}

void getSerialNumber (NativeContext& context)
{
    const auto unit = connectedOf (context);
    context.result = unit != nullptr ? unit->getSerialNumber() : std::string();
}

void getDeviceType (NativeContext& context)
{
    const auto unit = connectedOf (context);
    context.result = unit != nullptr ? RemoteDeviceCommands::deviceTypeOf (unit->getSerialNumber()) : std::string();
}
} // namespace

std::string RemoteDeviceCommands::deviceTypeOf (const std::string& serial)
{
    if (serial.size() != 13 || serial.compare (0, 4, "W460") != 0 || serial.compare (4, 3, "ZH0") != 0)
        return {};
    const std::string build = serial.substr (7, 2);
    if (build == "E4")
        return "ZUNT Head EVT4";
    if (build == "D1")
        return "ZUNT Head DVT1";
    return "ZUNT Head";
}

RemoteDeviceCommands::RemoteDeviceCommands()
{
    registerCommands ({ { "Remote.GetDevices", getDevices },
                        { "Remote.Disconnect", disconnect },
                        { "Remote.Connect", connect },
                        { "Remote.FactoryDefault", factoryDefault },
                        { "Remote.GetCurrentPresetSlot", getCurrentPresetSlot },
                        { "Remote.UpdateDeviceName", updateDeviceName },
                        { "Remote.GetBootloaderVersion", getBootloaderVersion },
                        { "Remote.GetCurrentFirmwareVersion", getCurrentFirmwareVersion },
                        { "Remote.UpdateFirmware", updateFirmware },
                        { "Remote.GetTransformerData", getTransformerData },
                        { "Remote.GetSerialNumber", getSerialNumber },
                        { "Remote.GetDeviceType", getDeviceType } },
                      Runs::freely);
}
