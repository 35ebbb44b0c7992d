// Discovery against fake units behind the fake port list: which ports it opens, which replies it
// credits to which output, and the lookups of its registry. Ports open on JUCE's message thread,
// the scan runs on a worker.

#include "support/DiscoveryRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

using namespace qm::device;
using namespace qm::device::testing;

namespace
{
/** The registry record a unit should leave, from what the fake unit and the port list say. */
struct ExpectedUnit
{
    FakeUnit* unit;
    // Both indexes count from zero through the host's separate input and output lists, other gear
    // included, so the two can differ for one unit.
    int inputIndex;
    int outputIndex;
};

UnitId idOf (FakeUnit& unit)
{
    return unit.withState ([] (FakeUnitState& state) { return state.unitId; });
}

// Writes consecutive bytes from first: 0x40 gives 0x40, 0x41 and so on up to 0x47 for an
// eight-byte id. The cast wraps past 0xFF.
void giveId (FakeUnit& unit, uint8_t first)
{
    unit.withState ([first] (FakeUnitState& state) {
        for (std::size_t i = 0; i < state.unitId.size(); ++i)
            state.unitId[i] = uint8_t (first + i);
    });
}
} // namespace

TEST (UnitDiscovery, CreditsEachReplyToTheOutputQueriedAndItsInput)
{
    struct Case
    {
        const char* label;
        // Runs before the scan. The order of its plugIn calls decides the port indexes the row
        // expects, and it may also set a fault on a unit.
        std::function<void (FakeMidiPortProvider&, FakeUnit&, FakeUnit&)> setUp;
        // Functions rather than finished records, because the two units are made anew inside the
        // loop and have no address yet when this table is built. Their order is the order the
        // registry must have.
        std::vector<ExpectedUnit (*) (FakeUnit&, FakeUnit&)> expected;
        // Kept apart from the expected records: the last two rows open ports and still leave the
        // registry empty, while the first two must not open a port at all.
        bool portsOpened;
    };
    const Case cases[] = {
        { "no port names the model", [] (FakeMidiPortProvider& p, FakeUnit&, FakeUnit&) { p.addForeignPorts ("Keyboard"); },
          {}, false },
        { "the model code in lower case only",
          [] (FakeMidiPortProvider& p, FakeUnit&, FakeUnit&) { p.addForeignPorts ("Pedal w4 MIDI"); }, {}, false },
        { "one unit behind other gear: input 2, output 3",
          [] (FakeMidiPortProvider& p, FakeUnit& a, FakeUnit&) {
              // Keyboard and Drum pad take indexes 0 and 1 in both lists and Synth takes output 2
              // alone, so the unit gets input 2 and output 3. The unequal pair exposes an index
              // taken from the wrong list.
              p.addForeignPorts ("Keyboard");
              p.addForeignPorts ("Drum pad");
              p.addForeignOutput ("Synth");
              p.plugIn (a);
          },
          { [] (FakeUnit& a, FakeUnit&) { return ExpectedUnit { &a, 2, 3 }; } }, true },
        { "two units, in the order they answer",
          [] (FakeMidiPortProvider& p, FakeUnit& a, FakeUnit& b) {
              // Unit b is plugged in first and so must come first in the registry, at index 0 in
              // both lists; a follows at 1.
              p.plugIn (b);
              p.plugIn (a);
          },
          { [] (FakeUnit&, FakeUnit& b) { return ExpectedUnit { &b, 0, 0 }; },
            [] (FakeUnit& a, FakeUnit&) { return ExpectedUnit { &a, 1, 1 }; } },
          true },
        { "a second reply from the same input",
          [] (FakeMidiPortProvider& p, FakeUnit& a, FakeUnit&) {
              // The extra reply must not add a second record for the same unit.
              a.injectFault (Fault::repeatReply);
              p.plugIn (a);
          },
          { [] (FakeUnit& a, FakeUnit&) { return ExpectedUnit { &a, 0, 0 }; } }, true },
        { "an id reply shorter than 8 bytes",
          [] (FakeMidiPortProvider& p, FakeUnit& a, FakeUnit&) {
              // A short id is dropped as a whole, neither padded nor stored in part.
              a.injectFault (Fault::truncatePayload);
              p.plugIn (a);
          },
          {}, true },
        { "a unit whose output cannot be opened",
          [] (FakeMidiPortProvider& p, FakeUnit& a, FakeUnit&) {
              p.refuseOutputs (true);
              p.plugIn (a);
          },
          {}, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        FakeUnit a (1), b (2);
        // The id comparisons below can tell the units apart only while their ids differ.
        giveId (b, 0x40);
        DiscoveryRig rig;
        c.setUp (rig.ports, a, b);
        rig.scan();

        const auto registry = rig.discovery.getDiscoveredUnits();
        // Stops the row on a count mismatch, since the loop indexes c.expected by registry
        // position and would run past its end.
        ASSERT_EQ (registry.size(), c.expected.size());
        for (std::size_t i = 0; i < registry.size(); ++i)
        {
            const ExpectedUnit expected = c.expected[i](a, b);
            EXPECT_EQ (registry[i].unitId, idOf (*expected.unit));
            EXPECT_EQ (registry[i].inputIndex, expected.inputIndex);
            EXPECT_EQ (registry[i].outputIndex, expected.outputIndex);
            // Identifiers are checked besides the indexes, against what the fake unit says of its
            // own ports, so a right index paired with another port's identifier still fails.
            EXPECT_EQ (registry[i].inputIdentifier, expected.unit->hostInputPort().identifier);
            EXPECT_EQ (registry[i].outputIdentifier, expected.unit->hostOutputPort().identifier);
        }
        const auto openers = rig.ports.openingThreads();
        EXPECT_EQ (! openers.empty(), c.portsOpened);
        // The test's own thread plays the message thread, so an open made directly from the scan's
        // worker shows up as a different id.
        for (const auto& thread : openers)
            EXPECT_EQ (thread, std::this_thread::get_id()) << "ports open on the message thread";
        EXPECT_EQ (a.openInputs() + b.openInputs(), 0) << "the scan closes what it opened";
    }
}

TEST (UnitDiscovery, IdTextHasTwoLowerCaseDigitsPerByte)
{
    // Covers each hexadecimal digit once, with the high half of a byte written first.
    EXPECT_EQ (idToHexString ({ 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF }), "0123456789abcdef");
    // Small bytes keep their leading zero (0x0A is 0a), and bytes from 0x80 up stay at two digits.
    // The two literals join into one text of 16 digits.
    EXPECT_EQ (idToHexString ({ 0x00, 0x0A, 0xF0, 0xFF, 0x10, 0x09, 0x7F, 0x80 }), "000af0ff1009" "7f80");
}

TEST (UnitDiscovery, LookupsAnswerFromTheLastScanOnly)
{
    FakeUnit a (1), b (2);
    giveId (b, 0x40);
    DiscoveryRig rig;
    DiscoveredUnit found;
    EXPECT_FALSE (rig.discovery.getFirstDiscoveredUnit (found)) << "before any scan";
    EXPECT_FALSE (rig.discovery.findDiscoveredUnit (idOf (a), found));

    rig.ports.plugIn (a);
    rig.ports.plugIn (b);
    rig.scan();
    ASSERT_TRUE (rig.discovery.getFirstDiscoveredUnit (found));
    EXPECT_EQ (found.unitId, idOf (a));
    ASSERT_TRUE (rig.discovery.findDiscoveredUnit (idOf (b), found));
    EXPECT_EQ (found.outputIdentifier, b.hostOutputPort().identifier);
    // An id neither unit reports must find nothing, even with a filled registry.
    EXPECT_FALSE (rig.discovery.findDiscoveredUnit ({ 9, 9, 9, 9, 9, 9, 9, 9 }, found));

    // With a gone, b moves from index 1 to index 0 in the port lists. A record kept from the first
    // scan would still say 1.
    rig.ports.unplug (a);
    rig.scan();
    EXPECT_FALSE (rig.discovery.findDiscoveredUnit (idOf (a), found)) << "a unit gone is forgotten";
    ASSERT_TRUE (rig.discovery.getFirstDiscoveredUnit (found));
    EXPECT_EQ (found.unitId, idOf (b));
    EXPECT_EQ (found.inputIndex, 0) << "indexes are those of the new lists";
}
