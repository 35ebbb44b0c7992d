// The MIDI-port seam: the port-pair device over it, and JUCE's side of it on a machine without
// the unit.

#include "JuceMidiPorts.h"
#include "support/UnitRig.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace qm::device;
using namespace qm::device::testing;

TEST (MidiPortPairDevice, OpensBothPortsOrNone)
{
    struct Case
    {
        const char* label;
        bool inputKnown, outputKnown, opens;
    };
    const Case cases[] = {
        { "both ports listed", true, true, true },
        { "the output is missing", true, false, false },
        { "the input is missing", false, true, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        FakeUnit unit;
        FakeMidiPortProvider ports;
        ports.plugIn (unit);
        ports.addForeignPorts ("Keyboard");
        MidiPortPairDevice device (ports, c.inputKnown ? unit.hostInputPort().identifier : "foreign-Keyboard-out",
                                   c.outputKnown ? unit.hostOutputPort().identifier : "no-such-port", shortDelays());
        EXPECT_EQ (device.open(), c.opens);
        EXPECT_EQ (device.isOpen(), c.opens);
        EXPECT_EQ (unit.openInputs(), c.opens ? 1 : 0) << "an input opened alone is closed again";
        EXPECT_TRUE (device.open() == c.opens) << "opening again";
        EXPECT_EQ (unit.openInputs(), c.opens ? 1 : 0) << "an open device is not opened twice";
        device.close();
        EXPECT_EQ (unit.openInputs(), 0);
        const uint8_t programChange[] = { 0xC0, 3 };
        EXPECT_EQ (device.send (programChange, 2), -1) << "no output after closing";
    }
}

TEST (MidiPortPairDevice, StopsDeliveringOnceClosed)
{
    UnitRig rig;
    int messages = 0;
    rig.device->setSysExCallback ([] (QMDevice*, const uint8_t*, int, void* user) { ++*static_cast<int*> (user); },
                                  &messages);
    rig.unit.sendControlChange (0, 1, 2);
    ASSERT_TRUE (rig.unit.waitForDelivered (1));
    rig.device->close();
    rig.unit.sendControlChange (0, 1, 3);
    ASSERT_TRUE (rig.unit.waitForDelivered (2));
    EXPECT_EQ (messages, 1);
    ASSERT_TRUE (rig.device->open()) << "the same ports open again";
    rig.unit.sendControlChange (0, 1, 4);
    ASSERT_TRUE (rig.unit.waitForDelivered (3));
    EXPECT_EQ (messages, 2);
}

TEST (MidiPortPairDevice, ADisconnectTakesThePortsAway)
{
    UnitRig rig;
    ASSERT_EQ (rig.ports.listInputs().size(), 1u);
    ASSERT_NE (rig.ports.listOutputs()[0].name.find ("W4"), std::string::npos);
    rig.unit.injectFault (Fault::disconnect);
    GetNameProbe cut;
    EXPECT_FALSE (cut.run (rig.device.get()));
    EXPECT_EQ (cut.getErrorCode(), UnitError::kNoReply);
    EXPECT_TRUE (rig.ports.listInputs().empty());
    EXPECT_TRUE (rig.ports.listOutputs().empty());
    const uint8_t programChange[] = { 0xC0, 3 };
    EXPECT_EQ (rig.device->send (programChange, 2), -1);
    rig.device->close();
    EXPECT_FALSE (rig.device->open());
}

TEST (JuceMidiPorts, ListsNoUnitHereAndRefusesUnknownPorts)
{
    JuceMidiPortProvider ports;
    if (! std::filesystem::exists ("/dev/snd/seq"))
    {
        // No MIDI sequencer on this machine at all: the lists are empty.
        EXPECT_TRUE (ports.listInputs().empty());
        EXPECT_TRUE (ports.listOutputs().empty());
    }
    for (const auto& list : { ports.listInputs(), ports.listOutputs() })
        for (const auto& port : list)
        {
            EXPECT_FALSE (port.identifier.empty()) << port.name;
            EXPECT_EQ (port.name.find ("W4"), std::string::npos) << "no unit is attached to this machine";
        }
    EXPECT_EQ (ports.openInput ("no-such-port", [] (const uint8_t*, int) {}), nullptr);
    EXPECT_EQ (ports.openOutput ("no-such-port"), nullptr);
    EXPECT_EQ (ports.openInput ("", [] (const uint8_t*, int) {}), nullptr);

    MidiPortPairDevice device (ports, "no-such-port", "no-such-port");
    EXPECT_FALSE (device.open());
    const uint8_t programChange[] = { 0xC0, 3 };
    EXPECT_EQ (device.send (programChange, 2), -1);
}
