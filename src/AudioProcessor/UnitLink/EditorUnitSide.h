#pragma once

#include "RemoteNotifier.h"
#include "UnitAccess.h"
#include "UnitSideOptions.h"

#include "QMModel.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class AppModel;
class BlockModel;
class SigPathModel;

/** A block exchanged in the editor while a unit is connected: the unit is told on a thread of its
    own, which keeps the context alive until it ends. */
struct BlockExchangeJob
{
    std::string fromId;
    std::string toId;
    std::shared_ptr<qm::device::DeviceContext> device;
};

/** The editor's side of the hardware unit: the amp in the editor and the unit mirror each other.
    The unit's knobs, switches and program changes move the current amp's models (sender: the
    unit) and tell the page; block changes made in the program go to the unit and, unless the page
    made them, to the page. Status changes and a vanished unit are told to the page.

    Threads: the unit's messages are copied off the MIDI input thread and handled on a worker of
    this object, so the input thread never waits for a lock while a session held under it waits
    for a reply the input thread must route. The worker takes the editor's device mutex, then the
    model lock. Block listeners run on whichever thread changes the block. The events run on the
    connection's threads. Every thread holds this object by shared reference; close() (the
    editor's destructor) removes the callbacks and listeners and waits for a message being handled,
    after which nothing here touches the editor or the models again. */
class EditorUnitSide : public std::enable_shared_from_this<EditorUnitSide>
{
public:
    using Options = UnitSideOptions;

    /** Message thread. The models, the model lock and the device mutex must outlive close(). */
    static std::shared_ptr<EditorUnitSide> make (std::shared_ptr<UnitAccess> unit, AppModel& appModel,
                                                 std::recursive_mutex& modelMutex, std::mutex& deviceMutex,
                                                 Options options);
    ~EditorUnitSide();

    /** Message thread, under the model lock: installs the connection's two events and the block
        listeners of the current signal path (its blocks now and every block added later). */
    void start (SigPathModel& sigPath);
    /** Message thread, under no lock of the unit's: undoes start, stops the worker and the notifier. */
    void close (SigPathModel& sigPath);

    /** Any thread: the sender of every "Remote" event. */
    const std::shared_ptr<RemoteNotifier>& getNotifier() const { return notifier; }
    /** Any thread: where firmware images are downloaded from. */
    const std::shared_ptr<FirmwareDownloader>& getFirmwareDownloader() const { return firmwareDownloader; }
    /** Any thread: the connection. */
    UnitAccess& getUnit() const { return *unit; }
    /** Any thread: the context when it is connected (status 3), else empty. */
    std::shared_ptr<qm::device::DeviceContext> connectedContext() const;

    /** Any thread, lock-free: whether the unit's own messages are acted on (true at first). */
    void setUnitMessagesEnabled (bool enabled) { unitMessagesEnabled.store (enabled); }
    bool areUnitMessagesEnabled() const { return unitMessagesEnabled.load(); }

    /** The connection's thread: on status 3 the unit's messages are taken; then the page is told
        (after waiting for its web view) and the thread pauses. */
    void onDeviceConnected (const std::shared_ptr<qm::device::DeviceContext>& context);
    /** The connect thread: tells the page the unit's id, waiting for its web view. */
    void onDeviceAbnormallyDisconnected (const std::shared_ptr<qm::device::DeviceContext>& context);

    /** MIDI input thread: copies one message for the worker, unless unit messages are off. */
    void onDeviceMidiMessage (const uint8_t* bytes, int length);
    /** Any thread: blocks until count messages have been handled since construction, at most the
        time given; whether they were. */
    bool waitForHandledMessages (std::size_t count, std::chrono::milliseconds limit) const;

    /** The thread changing the block: what the unit and the page hear of a change of it. */
    void bindModelToDevice (BlockModel& block, const std::string& event, const QMModel::AttributeMap& args,
                            void* sender);
    /** Under the model lock: the cab block takes the unit's cabinet switch (sender: the unit). */
    void syncCabStateFromDevice (SigPathModel& sigPath);

    /** Any thread, under the model lock: the unit's report of a block switched, applied as the
        unit's change, so it is told to the page but not sent back. */
    static void setBlockActiveFromUnit (BlockModel& block, bool on);
    /** Any thread: runs the job on a detached thread; nobody waits for it. */
    static void uploadBlockExchange (BlockExchangeJob job);
    /** The calling thread: the job's exchange (an id the unit lacks as code 0); the session's result. */
    static bool runBlockExchange (const BlockExchangeJob& job);

private:
    EditorUnitSide (std::shared_ptr<UnitAccess> unit, AppModel& appModel, std::recursive_mutex& modelMutex,
                    std::mutex& deviceMutex, Options options);

    static void routeUnitMessage (qm::device::QMDevice* device, const uint8_t* bytes, int length, void* user);
    void watchBlock (QMModel* block);
    void workerLoop();
    void handleDeviceMessage (const std::vector<uint8_t>& message);
    void handleDeviceControlChange (const qm::device::DeviceContext& context, int controller, int value);
    void handleDeviceProgramChange (const qm::device::DeviceContext& context, int program);
    void handleDeviceSysEx (qm::device::DeviceContext& context, const uint8_t* bytes, int length);
    SigPathModel& currentSigPath();

    const std::shared_ptr<UnitAccess> unit;
    AppModel& appModel;
    std::recursive_mutex& modelMutex;
    std::mutex& deviceMutex;
    const Options options;
    const std::shared_ptr<RemoteNotifier> notifier;
    const std::shared_ptr<FirmwareDownloader> firmwareDownloader;
    std::atomic<bool> unitMessagesEnabled { true };
    std::atomic<bool> closed { false };

    mutable std::mutex queueLock;
    mutable std::condition_variable queueChanged;
    std::deque<std::vector<uint8_t>> queue;
    std::size_t handled = 0;
    bool stopping = false;
    std::thread worker;
};
