#pragma once

#include "NativeCommandHandler.h"

/** The page's commands for the hardware unit itself: the device list, connecting and letting go,
    factory reset, the current slot, the unit's name, versions, serial number, device type and the
    transformer needle. Without a connected unit (and in the plug-in, which has none) each answers
    its "nothing" value.

    Threads: every command runs on the page's request thread without the model lock, since most
    wait for the unit; the device list and the factory reset answer from detached threads that hold
    the editor's unit side by shared reference. */
class RemoteDeviceCommands final : public NativeCommandHandler
{
public:
    RemoteDeviceCommands();

    /** Any thread: "ZUNT Head" and its build suffix for a serial number of this unit's kind, else "". */
    static std::string deviceTypeOf (const std::string& serialNumber);
    /** The text sent as the unit's wireless network name. */
    static std::string networkNameOf (const std::string& deviceName) { return "W460" + deviceName; }
};
