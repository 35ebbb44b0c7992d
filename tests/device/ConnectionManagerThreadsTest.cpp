// The connection manager on its connect and sync threads, against fake units plugged into and
// pulled out of the fake port list: which unit becomes current, what the program is told, and
// what happens to its audio device. The message loop runs on the main thread, where the ports open.

#include "ConnectionManager.h"
#include "support/ContextRig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>

using namespace qm::device;
using namespace qm::device::testing;

namespace
{
// Stands in for the program's side and only counts what it is told. The fields are atomic so that
// calls from the manager's threads and reads by the test do not race.
class RecordingHost final : public UnitHost
{
public:
    void setUnitAttached (bool value) override { attached = value; }
    void closeAudioDevice() override { ++closes; }
    void restartLastAudioDevice() override { ++restarts; }

    std::atomic<bool> attached { false };
    std::atomic<int> closes { 0 };
    std::atomic<int> restarts { 0 };
};

/** Two fake units (with ids of their own), the port list and a manager with short waits. */
struct ConnectionRig
{
    ConnectionRig()
    {
        // The ids must differ: currentUnit compares with the first unit first, so with equal ids
        // it would answer 'A' for either.
        b.withState ([] (FakeUnitState& s) { s.unitId[0] = 0x77; });
        // The list is guarded because the callback may run on a manager thread while the test
        // takes the list on its own.
        manager.getEvents()->setDisconnectCallback ([this] (const std::shared_ptr<DeviceContext>& context) {
            std::lock_guard<std::mutex> guard (lock);
            disconnected.push_back (context);
        });
        recorder.install (*manager.getEvents());
    }

    /** Main thread: one USB change, and the checks it started run to their end. */
    void usbChange (int changes = 1)
    {
        // The checks are started back to back, without running the message loop in between. The
        // loop then has to run here until they end, because the ports are opened on this thread
        // and a check would otherwise wait for it.
        for (int i = 0; i < changes; ++i)
            manager.startConnectThread();
        EXPECT_TRUE (dispatchUntil ([this] { return ! manager.hasRunningThreads(); }));
    }

    UnitId idOf (FakeUnit& unit) { return unit.withState ([] (FakeUnitState& s) { return s.unitId; }); }

    /** 'A', 'B' or 0: whose context is current. */
    char currentUnit()
    {
        // The shared pointer is held for the whole comparison, so the context stays alive even if
        // the manager lets go of it meanwhile. A context of neither unit gives '?', which matches
        // no expected value.
        const auto context = manager.getDeviceContext();
        if (context == nullptr)
            return 0;
        const UnitId id = context->getDevice()->getUnitId();
        return id == idOf (a) ? 'A' : id == idOf (b) ? 'B' : '?';
    }

    std::vector<std::shared_ptr<DeviceContext>> takeDisconnected()
    {
        std::lock_guard<std::mutex> guard (lock);
        // Empties the list as it reads it, so a later call returns only what was added since.
        return std::exchange (disconnected, {});
    }

    FakeUnit a { 1 }, b { 2 };
    FakeMidiPortProvider ports;
    JuceMessageThread messageThread;
    RecordingHost host;
    // What the callbacks write outlives the manager that calls them.
    StatusRecorder recorder;
    std::mutex lock;
    std::vector<std::shared_ptr<DeviceContext>> disconnected;
    // Declared last, so it is built after the ports, the message thread and the host it is given,
    // and destroyed before them.
    ConnectionManager manager { ports, messageThread, host, discoveryDelays() };
};
} // namespace

TEST (ConnectionManagerThreads, FollowsUnitsPluggedInAndPulledOut)
{
    using Step = std::function<void (ConnectionRig&)>;
    // Plugging in or pulling out only alters the fake port list; the manager looks at it when a
    // change step follows.
    const Step plugA = [] (ConnectionRig& r) { r.ports.plugIn (r.a); };
    const Step plugB = [] (ConnectionRig& r) { r.ports.plugIn (r.b); };
    const Step unplugA = [] (ConnectionRig& r) { r.ports.unplug (r.a); };
    const Step change = [] (ConnectionRig& r) { r.usbChange(); };
    const Step twoChanges = [] (ConnectionRig& r) { r.usbChange (2); };
    const Step updatingFirmware = [] (ConnectionRig& r) { r.manager.getEvents()->setFirmwareUpdateRunning (true); };

    struct Case
    {
        const char* label;
        std::vector<Step> steps;
        char current;
        /** Units pulled out (each with the context it had), audio device closes and restarts. */
        std::vector<char> disconnects;
        // Closes go with units attached and restarts with units pulled out and not just with
        // changes. When the same unit comes back there are two attachments and one removal, so 2
        // and 1; three changes with one unit staying in give 1 and 0.
        int closes, restarts;
        /** Status events after the last step that changed the current context. */
        std::vector<int32_t> statuses;
    };
    const Case cases[] = {
        { "a unit plugged in", { plugA, change }, 'A', {}, 1, 0, { DeviceStatus::kSyncing, DeviceStatus::kConnected } },
        { "other gear changes while a unit is attached", { plugA, change, change, change }, 'A', {}, 1, 0,
          { DeviceStatus::kSyncing, DeviceStatus::kConnected } },
        { "the unit pulled out", { plugA, change, unplugA, change }, 0, { 'A' }, 1, 1,
          { DeviceStatus::kSyncing, DeviceStatus::kConnected } },
        { "two units at once", { plugA, plugB, change }, 'A', {}, 1, 0,
          { DeviceStatus::kSyncing, DeviceStatus::kConnected } },
        { "one unit swapped for another before the check", { plugA, change, unplugA, plugB, twoChanges }, 'B', { 'A' },
          2, 1, { DeviceStatus::kSyncing, DeviceStatus::kConnected, DeviceStatus::kSyncing, DeviceStatus::kConnected } },
        { "the same unit back after it was pulled out", { plugA, change, unplugA, change, plugA, change }, 'A', { 'A' },
          2, 1, { DeviceStatus::kSyncing, DeviceStatus::kConnected, DeviceStatus::kSyncing, DeviceStatus::kConnected } },
        { "changes during a firmware update", { plugA, updatingFirmware, change }, 0, {}, 0, 0, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        // Each case gets a new rig, so counts, events and the firmware update flag do not carry
        // over.
        ConnectionRig rig;
        std::shared_ptr<DeviceContext> firstAttached;
        for (const auto& step : c.steps)
        {
            step (rig);
            // Keeps the first context any step leaves behind. Holding it also keeps it alive after
            // the manager has dropped it, so its address cannot be reused and the pointer
            // comparison at the end stays meaningful.
            if (firstAttached == nullptr)
                firstAttached = rig.manager.getDeviceContext();
        }
        EXPECT_EQ (rig.currentUnit(), c.current);
        EXPECT_EQ (rig.manager.isHardwareUnitAttached(), c.current != 0);
        EXPECT_EQ (rig.host.attached.load(), c.current != 0);
        EXPECT_EQ (rig.host.closes.load(), c.closes);
        EXPECT_EQ (rig.host.restarts.load(), c.restarts);
        // Taken once, after all the steps, so the list covers the whole case. Pulling a unit out
        // adds nothing to it: that row still shows just the two events of the plugging in.
        EXPECT_EQ (rig.recorder.take(), c.statuses);

        const auto gone = rig.takeDisconnected();
        // Must stop the test on a mismatch, because the loop below indexes the expected list by
        // the same position.
        ASSERT_EQ (gone.size(), c.disconnects.size());
        for (std::size_t i = 0; i < gone.size(); ++i)
        {
            EXPECT_EQ (gone[i]->getDevice()->getUnitId(), rig.idOf (c.disconnects[i] == 'A' ? rig.a : rig.b));
            EXPECT_EQ (gone[i]->getStatus(), DeviceStatus::kConnected) << "told of with the state it had";
            EXPECT_EQ (gone[i]->getDevice()->getUnitId(), firstAttached->getDevice()->getUnitId());
        }
        if (const auto current = rig.manager.getDeviceContext())
        {
            EXPECT_EQ (current->getStatus(), DeviceStatus::kConnected);
            // Compares the contexts themselves, not the unit ids. A unit that was pulled out and
            // plugged in again has the same id but must have a new context.
            EXPECT_EQ (current == firstAttached, c.disconnects.empty()) << "a context is kept while its unit answers";
        }
    }
}

TEST (ConnectionManagerThreads, TheUsbWatcherStartsTheChecks)
{
    class CountingWatcher final : public HotPlugWatcher
    {
    public:
        explicit CountingWatcher (std::atomic<int>& starts) : starts (starts) {}
        // Counts the call and reports success, as the count is above zero after the increment. The
        // counter lives in the test because the watcher itself is handed over to the manager.
        bool start (Callback, void*) override { return ++starts > 0; }
        void stop() override {}

    private:
        std::atomic<int>& starts;
    };

    ConnectionRig rig;
    // From here on the test never starts a check itself: polling the port list every 5 ms has to
    // notice each change.
    rig.manager.registerUsbDeviceNotification (std::make_unique<PollingHotPlugWatcher> (rig.ports, 5));
    std::atomic<int> laterStarts { 0 };
    rig.manager.registerUsbDeviceNotification (std::make_unique<CountingWatcher> (laterStarts));
    rig.manager.registerUsbDeviceNotification();
    EXPECT_EQ (laterStarts.load(), 0) << "the notification is set up once";

    rig.ports.plugIn (rig.a);
    EXPECT_TRUE (dispatchUntil ([&] {
        const auto context = rig.manager.getDeviceContext();
        // Waits for the connected status as well, since a context alone does not show that its
        // sync has finished.
        return context != nullptr && context->getStatus() == DeviceStatus::kConnected;
    }));
    rig.ports.unplug (rig.a);
    EXPECT_TRUE (dispatchUntil ([&] { return rig.manager.getDeviceContext() == nullptr; }));
    // The context going away does not prove that the check has ended, so the counts below are read
    // only once no thread is running.
    EXPECT_TRUE (dispatchUntil ([&] { return ! rig.manager.hasRunningThreads(); }));
    EXPECT_EQ (rig.host.restarts.load(), 1);
    EXPECT_EQ (rig.takeDisconnected().size(), 1u);

    // Once the owner stops the watching, a unit plugged in starts no check (the poll runs every
    // 5 ms: sixty periods pass without one).
    rig.manager.stopWatching();
    // Asking for the notification again after the stop must not bring the watching back either.
    rig.manager.registerUsbDeviceNotification();
    rig.ports.plugIn (rig.a);
    // That nothing happens cannot be waited for as a condition, so the loop runs for a fixed time
    // in which a check would have had its chance.
    dispatchMessagesFor (std::chrono::milliseconds (300));
    EXPECT_EQ (rig.manager.getDeviceContext(), nullptr);
    EXPECT_FALSE (rig.manager.hasRunningThreads());
}

TEST (ConnectionManagerThreads, TheSyncThreadBringsAnEjectedUnitBack)
{
    ConnectionRig rig;
    rig.ports.plugIn (rig.a);
    rig.usbChange();
    const auto context = rig.manager.getDeviceContext();
    ASSERT_NE (context, nullptr);
    // Ejecting closes the unit's input, but the unit stays in the port list and its context stays
    // the manager's current one.
    context->disconnect();
    EXPECT_EQ (rig.a.openInputs(), 0);
    // Drops the events of the first connection, so the comparison further down sees those of the
    // re-sync alone.
    rig.recorder.take();

    rig.usbChange();
    EXPECT_EQ (rig.manager.getDeviceContext(), context) << "an ejected unit that answers stays current";

    // The sync is given the existing context and must revive that one: its input is opened again
    // exactly once and its 25 presets are there.
    rig.manager.startSyncThread (context);
    EXPECT_TRUE (dispatchUntil ([&] { return ! rig.manager.hasRunningThreads(); }));
    EXPECT_EQ (context->getStatus(), DeviceStatus::kConnected);
    EXPECT_EQ (rig.a.openInputs(), 1);
    EXPECT_EQ (context->getPresets().size(), 25u);
    EXPECT_EQ (rig.recorder.take(), (std::vector<int32_t> { DeviceStatus::kSyncing, DeviceStatus::kConnected }));
    // The single close dates from the first attachment.
    EXPECT_EQ (rig.host.closes.load(), 1) << "a re-sync leaves the audio device alone";
}
