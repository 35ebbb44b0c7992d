// Exchanges with the unit through the session base, run against the fake unit: the four reply
// patterns, how each fault of the unit ends an exchange, the failures before anything is sent,
// and many exchanges at once.

#include "support/UnitRig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

using namespace qm::device;
using namespace qm::device::testing;

namespace
{
// One probe for each reply pattern: setName waits for an acknowledgement, getName for data,
// setParameter for nothing, and factoryReset for a reply of the right class with any command.
enum class Probe
{
    setName,
    getName,
    setParameter,
    factoryReset,
};

std::unique_ptr<QMChannelSession> makeProbe (Probe probe)
{
    // The switch has no default, so a compiler can warn when a new enumerator is not handled. The
    // null return after it is reached only by a value outside the enumeration.
    switch (probe)
    {
        case Probe::setName: return std::make_unique<SetNameProbe> ("Stage Left");
        case Probe::getName: return std::make_unique<GetNameProbe>();
        // expectEffect looks for these same numbers, so the two must change together. 0.625 is
        // exact in a float, which allows the plain comparison there.
        case Probe::setParameter: return std::make_unique<SetParameterProbe> (8, 3, 0.625f);
        case Probe::factoryReset: return std::make_unique<FactoryResetProbe>();
    }
    return nullptr;
}

/** What a successful probe left on the unit. */
void expectEffect (Probe probe, FakeUnit& unit)
{
    switch (probe)
    {
        case Probe::setName:
            EXPECT_EQ (unit.withState ([] (FakeUnitState& s) { return s.name; }), "Stage Left");
            break;
        case Probe::setParameter:
            // Nothing is answered here, so the run may return before the unit has stored the
            // value; reading the state without this wait would be a race.
            ASSERT_TRUE (unit.waitForHandled (1));
            EXPECT_EQ (unit.withState ([] (FakeUnitState& s) { return s.parameters[{ 8, 3 }]; }), 0.625f);
            break;
        case Probe::factoryReset:
            EXPECT_EQ (unit.withState ([] (FakeUnitState& s) { return s.factoryResets; }), 1);
            break;
        // A read changes nothing on the unit, so there is no effect to look for.
        case Probe::getName:
            break;
    }
}
} // namespace

TEST (UnitSessions, ThePatternsAnswerAndFailAsTheUnitDoes)
{
    struct Case
    {
        const char* label;
        Probe probe;
        std::optional<Fault> fault;
        bool succeeds;
        // The code the session must report afterwards, 0 when it succeeded.
        int error;
    };
    // A reply with its own error code has to be a valid frame of the wrong class or command.
    // Broken checksums, oversized frames or payloads, late replies and a lost unit all end as
    // kNoReply, because the exchange simply runs out of time. The class-only pattern ignores the
    // command, so wrongCommand succeeds there.
    const Case cases[] = {
        { "set acknowledged", Probe::setName, std::nullopt, true, 0 },
        { "set: acknowledgement dropped", Probe::setName, Fault::dropReply, false, UnitError::kNoReply },
        { "set: acknowledgement after the time-out", Probe::setName, Fault::lateReply, false, UnitError::kNoReply },
        { "set: answered with data", Probe::setName, Fault::wrongClass, false, UnitError::kWrongClass },
        { "set: acknowledges another command", Probe::setName, Fault::wrongCommand, false, UnitError::kWrongCommand },
        { "set: checksum broken", Probe::setName, Fault::corruptFrame, false, UnitError::kNoReply },
        { "get answered", Probe::getName, std::nullopt, true, 0 },
        { "get: answered with an acknowledgement", Probe::getName, Fault::wrongClass, false, UnitError::kWrongClass },
        { "get: data of another command", Probe::getName, Fault::wrongCommand, false, UnitError::kWrongCommand },
        { "get: frame too long for a frame buffer", Probe::getName, Fault::oversizeFrame, false, UnitError::kNoReply },
        { "get: payload too long for a payload buffer", Probe::getName, Fault::oversizePayload, false, UnitError::kNoReply },
        { "get: the unit goes away", Probe::getName, Fault::disconnect, false, UnitError::kNoReply },
        { "fire and forget", Probe::setParameter, std::nullopt, true, 0 },
        { "class only", Probe::factoryReset, std::nullopt, true, 0 },
        { "class only: any command", Probe::factoryReset, Fault::wrongCommand, true, 0 },
        { "class only: another class", Probe::factoryReset, Fault::wrongClass, false, UnitError::kWrongClass },
        { "class only: dropped", Probe::factoryReset, Fault::dropReply, false, UnitError::kNoReply },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        UnitRig rig;
        // Counted from the device's own time-out, so that the reply arrives 150 ms after the
        // exchange has given up.
        rig.unit.setLateReplyMs (rig.device->getDelays().replyTimeoutMs + 150);
        if (c.fault)
            rig.unit.injectFault (*c.fault);

        auto session = makeProbe (c.probe);
        EXPECT_EQ (session->run (rig.device.get()), c.succeeds);
        EXPECT_EQ (session->getErrorCode(), c.error);
        if (c.succeeds)
            expectEffect (c.probe, rig.unit);

        // A spoilt or late reply never reaches the next exchange, which gets its own answer.
        ASSERT_TRUE (rig.unit.waitForHandled (1));
        if (c.fault == Fault::lateReply)
        {
            // Being handled is not enough in this case, as the reply goes out later. Waiting for
            // its delivery puts the stale reply ahead of the next exchange, which must not take it
            // for its own.
            ASSERT_TRUE (rig.unit.waitForDelivered (1));
        }
        GetNameProbe next;
        // Disconnecting lasts, so the next exchange fails as well; the other faults spoil one
        // exchange and leave the unit able to answer.
        const bool gone = c.fault == Fault::disconnect;
        EXPECT_EQ (next.run (rig.device.get()), ! gone);
        // When the exchange fails, the probe's name must have stayed empty.
        EXPECT_EQ (next.name, gone ? "" : rig.unit.withState ([] (FakeUnitState& s) { return s.name; }));
    }
}

TEST (UnitSessions, FailBeforeSendingWithoutADeviceOrAFreeChannel)
{
    for (const Probe probe : { Probe::setName, Probe::getName, Probe::setParameter, Probe::factoryReset })
    {
        SCOPED_TRACE (int (probe));
        UnitRig rig;
        auto withoutDevice = makeProbe (probe);
        EXPECT_FALSE (withoutDevice->run (nullptr));
        EXPECT_EQ (withoutDevice->getErrorCode(), UnitError::kNoDevice);
        // A null session handed to the device is refused too, with no exchange started.
        EXPECT_FALSE (rig.device->runSession (nullptr));

        std::vector<int> busy;
        // Takes channels until acquireChannel answers with a negative number, which is its sign
        // that none is left. The channels are kept in busy so that one can be given back later.
        for (int channel; (channel = rig.device->acquireChannel()) >= 0;)
            busy.push_back (channel);
        // All 63 channels must be in use here, or the next run would find a free one and not fail
        // for want of it.
        ASSERT_EQ (busy.size(), 63u);
        auto withoutChannel = makeProbe (probe);
        EXPECT_FALSE (withoutChannel->run (rig.device.get()));
        EXPECT_EQ (withoutChannel->getErrorCode(), UnitError::kNoChannel);

        // The unit handles messages in order: if either failed run had sent, it would come first.
        rig.device->releaseChannel (busy.back());
        // A known message sent last. Once it has been handled, a log holding it alone proves that
        // neither failed run sent anything.
        GetNameProbe marker;
        ASSERT_TRUE (rig.device->runSession (&marker));
        ASSERT_TRUE (rig.unit.waitForHandled (1));
        const auto received = rig.unit.received();
        ASSERT_EQ (received.size(), 1u);
        // In a frame, byte 4 is the message class and byte 5 the command; together they identify
        // the marker's name request.
        EXPECT_EQ (received[0][5], Command::kDeviceName);
        EXPECT_EQ (received[0][4], MessageClass::kGet);
    }
}

TEST (UnitSessions, AFireAndForgetWriteSucceedsWhenTheUnitIsGone)
{
    UnitRig rig;
    rig.unit.disconnect();
    SetParameterProbe write (8, 3, 0.5f);
    // This pattern waits for no answer, so a true result says nothing about whether the unit got
    // the value. A caller that needs to know has to read it back or use an exchange that is
    // answered.
    EXPECT_TRUE (write.run (rig.device.get()));
    EXPECT_EQ (write.getErrorCode(), 0);
    // A plain two-byte MIDI program change sent outside any session. Unlike the write above, send
    // itself does report the lost port, by returning -1.
    const uint8_t programChange[] = { 0xC0, 0x01 };
    EXPECT_EQ (rig.device->send (programChange, 2), -1) << "the port is gone";
}

TEST (UnitSessionThreads, ManyExchangesOnManyThreadsGetOnlyTheirOwnReplies)
{
    // Each thread asks for values only it knows the answer to, many more exchanges than there
    // are channels, while the unit also sends control changes on its own.
    constexpr int kThreads = 8;
    constexpr int kExchanges = 100;
    UnitRig rig (UnitDelays {}); // no exchange here should time out: the full waits keep a loaded machine from failing one
    // Filled before the threads start. Each pair of t and i gets its own value, t times 1000 plus
    // i with i below 100, so a reply that went to the wrong exchange cannot pass for the right
    // one. The largest, 7099, is still exact in a float.
    rig.unit.withState ([] (FakeUnitState& s) {
        for (int t = 0; t < kThreads; ++t)
            for (int i = 0; i < kExchanges; ++i)
                s.parameters[{ 100 + t, i }] = float (t * 1000 + i);
        return 0;
    });
    // Counts through the user pointer, because the callback is a plain function and its lambda
    // cannot capture. It is atomic since the callback need not run on the thread that reads it.
    std::atomic<int> unitMessages { 0 };
    rig.device->setSysExCallback (
        [] (QMDevice*, const uint8_t*, int, void* user) { ++*static_cast<std::atomic<int>*> (user); }, &unitMessages);

    // The workers only count, and the checks are made after the join. A failed exchange is kept
    // apart from one that succeeded with another request's value.
    std::atomic<int> wrong { 0 }, failed { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back ([&, t] {
            for (int i = 0; i < kExchanges; ++i)
            {
                GetParameterProbe read (100 + t, i);
                if (! read.run (rig.device.get()))
                    ++failed;
                else if (read.value != float (t * 1000 + i))
                    ++wrong;
                // Only thread 0 sends these, at each fourth exchange. That makes 25 messages, on
                // controllers 20 to 44 with values 0 to 96, all within the MIDI range.
                if (t == 0 && i % 4 == 0)
                    rig.unit.sendControlChange (0, 20 + i / 4, i);
            }
        });
    // The workers hold references to the rig and the counters, so they must end before the totals
    // are read and before those objects go away.
    for (auto& thread : threads)
        thread.join();

    EXPECT_EQ (failed.load(), 0);
    EXPECT_EQ (wrong.load(), 0);
    // 800 replies and 25 control changes make 825 deliveries. The last control changes may still
    // be on their way after the join, so the callback count is read only after this wait.
    ASSERT_TRUE (rig.unit.waitForDelivered (std::size_t (kThreads * kExchanges + kExchanges / 4)));
    EXPECT_EQ (unitMessages.load(), kExchanges / 4) << "the unit's own messages reach the callback, not a queue";
}
