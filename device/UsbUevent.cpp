/*
 * Walks the datagram's NUL-separated fields once, keeping views into the caller's buffer for three
 * keys, and judges them only after the loop, so the order of the fields does not matter.
 */
#include "UsbUevent.h"

namespace qm::device
{
std::optional<UsbPlugChange> parseUsbUevent (std::string_view datagram)
{
    std::string_view action, subsystem, devtype;
    while (! datagram.empty())
    {
        const size_t end = datagram.find ('\0');
        const std::string_view field = datagram.substr (0, end);
        // npos + 1 wraps to 0 and would hand back the same datagram for ever, so a last field
        // without a trailing NUL empties the view and ends the loop.
        datagram = end == std::string_view::npos ? std::string_view() : datagram.substr (end + 1);

        const size_t equals = field.find ('=');
        if (equals == std::string_view::npos)
            continue; // the "action@devpath" header, or noise: the fields below say the same
        const std::string_view key = field.substr (0, equals);
        const std::string_view value = field.substr (equals + 1);
        if (key == "ACTION")
            action = value;
        else if (key == "SUBSYSTEM")
            subsystem = value;
        else if (key == "DEVTYPE")
            devtype = value;
    }
    if (subsystem != "usb" || devtype != "usb_device")
        return std::nullopt;
    if (action == "add")
        return UsbPlugChange::added;
    if (action == "remove")
        return UsbPlugChange::removed;
    return std::nullopt;
}
} // namespace qm::device
