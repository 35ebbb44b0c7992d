#pragma once

#include <optional>
#include <string_view>

namespace qm::device
{
/** A USB device plugged in or pulled out, as the kernel announces it. */
enum class UsbPlugChange
{
    added,
    removed
};

/** Any thread: reads one kernel uevent datagram (a "action@devpath" header, then NUL-separated
    KEY=value fields) and tells whether it announces a whole USB device coming or going. Interface
    and endpoint events of the same device, other subsystems and other actions ("bind", "change")
    give nothing, so a watcher reports one change per plug. A datagram without ACTION or SUBSYSTEM
    fields gives nothing either. */
std::optional<UsbPlugChange> parseUsbUevent (std::string_view datagram);
} // namespace qm::device
