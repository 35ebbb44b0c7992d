// Kernel uevent datagrams, written out as the kernel sends them, read for USB plug changes.

#include "UsbUevent.h"

#include <gtest/gtest.h>

#include <string>

using namespace qm::device;

namespace
{
/** Joins the fields with the NUL separators of a real datagram, the last one terminated too. */
std::string datagram (std::initializer_list<const char*> fields)
{
    // The fields { "a", "b" } come out as four bytes: a, NUL, b, NUL. An empty list gives an empty
    // string.
    std::string out;
    for (const char* f : fields)
    {
        out += f;
        out += '\0';
    }
    return out;
}
} // namespace

// A change is reported when the action is add or remove, the subsystem is usb and the device type
// is usb_device. The rows expecting nullopt each miss at least one of these: the interface has
// another device type, the sound card another subsystem, the bind row another action, and the
// header alone has no fields.
TEST (UsbUevent, OnlyAWholeUsbDeviceComingOrGoingCounts)
{
    struct Case
    {
        const char* label;
        std::string text;
        std::optional<UsbPlugChange> change;
    };
    // The row without its last NUL puts ACTION at the very end, so the parser has to accept a
    // field closed by the end of the text.
    const Case cases[] = {
        { "device added",
          datagram ({ "add@/devices/pci0000:00/0000:00:14.0/usb1/1-2", "ACTION=add",
                      "DEVPATH=/devices/pci0000:00/0000:00:14.0/usb1/1-2", "SUBSYSTEM=usb", "MAJOR=189",
                      "MINOR=3", "DEVNAME=bus/usb/001/004", "DEVTYPE=usb_device", "PRODUCT=1234/5678/100",
                      "TYPE=239/2/1", "BUSNUM=001", "DEVNUM=004", "SEQNUM=4721" }),
          UsbPlugChange::added },
        { "device removed",
          datagram ({ "remove@/devices/pci0000:00/0000:00:14.0/usb1/1-2", "ACTION=remove",
                      "DEVPATH=/devices/pci0000:00/0000:00:14.0/usb1/1-2", "SUBSYSTEM=usb",
                      "DEVNAME=bus/usb/001/004", "DEVTYPE=usb_device", "SEQNUM=4790" }),
          UsbPlugChange::removed },
        { "the device's interface",
          datagram ({ "add@/devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0", "ACTION=add",
                      "SUBSYSTEM=usb", "DEVTYPE=usb_interface", "INTERFACE=1/3/0", "SEQNUM=4722" }),
          std::nullopt },
        { "a sound card of the same plug",
          datagram ({ "add@/devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/sound/card2", "ACTION=add",
                      "SUBSYSTEM=sound", "SEQNUM=4725" }),
          std::nullopt },
        { "bound to its driver",
          datagram ({ "bind@/devices/pci0000:00/0000:00:14.0/usb1/1-2", "ACTION=bind", "SUBSYSTEM=usb",
                      "DEVTYPE=usb_device", "DRIVER=usb", "SEQNUM=4730" }),
          std::nullopt },
        { "a header alone", std::string ("add@/devices/pci0000:00/0000:00:14.0/usb1/1-2"), std::nullopt },
        { "last field without its NUL",
          datagram ({ "remove@/x", "SUBSYSTEM=usb", "DEVTYPE=usb_device" }) + "ACTION=remove",
          UsbPlugChange::removed },
        { "empty", std::string(), std::nullopt },
    };
    // EXPECT_EQ lets the remaining rows run after a mismatch, and the streamed label tells which
    // row failed.
    for (const auto& c : cases)
        EXPECT_EQ (parseUsbUevent (c.text), c.change) << c.label;
}
