/*
 * Keeps the hardware unit, the application model and the page in step. Messages from the unit come
 * in through one process-wide route, wait in a queue and are handled one by one on a worker
 * thread, which turns them into model changes or page notifications. Changes of the signal path's
 * blocks, whoever made them, arrive in bindModelToDevice, which tells the page and the unit but
 * leaves out the side that made the change. start subscribes to all this and close undoes it;
 * close has to run while the signal path still exists. Callbacks hold weak pointers, so a late one
 * finds nothing and returns.
 */
#include "EditorUnitSide.h"

#include "ChangeOrigin.h"
#include "FirmwareDownload.h"

#include "AmpModel.h"
#include "AppModel.h"
#include "BlockModel.h"
#include "BottomBarModel.h"
#include "Log.h"
#include "PageScript.h"
#include "ProjectModel.h"
#include "QMCollection.h"
#include "SigPathModel.h"

#include "PresetNameTables.h"
#include "QMUsbMidiW4.h"
#include "SysExFrame.h"
#include "UnitDiscovery.h"
#include "UnitKnobTargets.h"
#include "UnitSettingSessions.h"

#include <cmath>

using namespace qm::device;

namespace
{
/** The unit's callback takes a plain pointer as its user data, and a message may still be on its
    way after an editor goes: the pointer is this process-lifetime route, which hands the message
    to the side that took the unit last, if it still exists. */
struct UnitMessageRoute
{
    // Guards the target, which connecting sides replace and closing ones clear while the unit's
    // thread reads it.
    std::mutex lock;
    std::weak_ptr<EditorUnitSide> target;
};

UnitMessageRoute& route()
{
    // The first call makes it, and the language makes that safe when several threads arrive
    // together.
    static UnitMessageRoute* const shared = new UnitMessageRoute(); // never freed: see above
    return *shared;
}

constexpr const char* kCabTypeId = "zunt.cab";
constexpr const char* kNoiseGateTypeId = "zunt.noisegate";

/** The signal path's blocks as the unit's tables ask for them. */
class SigPathAmpView final : public UnitAmpView
{
public:
    // Borrows the path for the length of one message, under the model lock. A missing block gives
    // an empty id or a value of 0, so use hasBlock to tell a real 0 from an absent block.
    explicit SigPathAmpView (SigPathModel& path) : sigPath (path) {}

    std::string firstPreampTypeId() const override { return idOf (sigPath.findPreamp()); }
    std::string firstPowerAmpTypeId() const override { return idOf (sigPath.findPoweramp()); }
    bool hasBlock (const std::string& typeId) const override { return sigPath.findBlock (typeId) != nullptr; }
    float blockParameter (const std::string& typeId, int index) const override
    {
        BlockModel* block = sigPath.findBlock (typeId);
        return block != nullptr ? block->getParam (index) : 0.0f;
    }

private:
    static std::string idOf (BlockModel* block) { return block != nullptr ? block->getString ("id") : std::string(); }
    SigPathModel& sigPath;
};

// The page's form of a parameter change, for example block_id "zunt.cab", param_index 2, value
// 0.5.
Json::Value paramChanged (const std::string& blockId, int index, float value)
{
    Json::Value payload (Json::objectValue);
    payload["block_id"] = blockId;
    payload["param_index"] = index;
    payload["value"] = value;
    return payload;
}

/** The index of a "change:#<index>" event; -1 for any other event. */
int parameterIndexOf (const std::string& event)
{
    // "change:#12" goes 0, 1, 12 and returns 12; "change:#", "change:#1a" and "change:isActive"
    // return -1.
    static const std::string prefix = "change:#";
    if (event.compare (0, prefix.size(), prefix) != 0 || event.size() == prefix.size())
        return -1;
    int index = 0;
    for (std::size_t i = prefix.size(); i < event.size(); ++i)
    {
        // The limit is tested before each further digit: an index of at most 100000 grows to at
        // most 1000009, so the int can't overflow however long the event is.
        if (event[i] < '0' || event[i] > '9' || index > 100000)
            return -1;
        index = index * 10 + (event[i] - '0');
    }
    return index;
}

// Runs one session on the context's device and waits for its result. A missing context or device
// returns false, just like a failed session. The local shared pointer keeps the device alive until
// the session ends. Argument types are deduced, so callers cast to the exact integer types the
// session expects.
template <typename Session, typename... Arguments>
bool runOn (const std::shared_ptr<DeviceContext>& context, Arguments... arguments)
{
    const std::shared_ptr<QMUsbMidiW4> device = context != nullptr ? context->getDevice() : nullptr;
    if (device == nullptr)
        return false;
    Session session (arguments...);
    return session.run (device.get());
}
} // namespace

// The callbacks rely on weak_from_this, which works only for an object that a shared pointer
// already owns. Both mutexes are borrowed and must outlive the result.
std::shared_ptr<EditorUnitSide> EditorUnitSide::make (std::shared_ptr<UnitAccess> unit, AppModel& appModel,
                                                      std::recursive_mutex& modelMutex, std::mutex& deviceMutex,
                                                      Options options)
{
    return std::shared_ptr<EditorUnitSide> (
        new EditorUnitSide (std::move (unit), appModel, modelMutex, deviceMutex, options));
}

EditorUnitSide::EditorUnitSide (std::shared_ptr<UnitAccess> access, AppModel& model, std::recursive_mutex& modelLock,
                                std::mutex& deviceLock, Options chosen)
    : unit (std::move (access)),
      appModel (model),
      modelMutex (modelLock),
      deviceMutex (deviceLock),
      options (chosen),
      notifier (std::make_shared<RemoteNotifier> (RemoteNotifier::Waits { chosen.webviewLimit })),
      firmwareDownloader (chosen.firmwareDownloader ? chosen.firmwareDownloader
                                                    : std::make_shared<CurlFirmwareDownloader>())
{
    // Started in the body and not in the initialiser list, so every member the loop uses has been
    // constructed.
    worker = std::thread ([this] { workerLoop(); });
}

// The flag is set under the queue's lock; otherwise the worker could test it, miss the
// notification and then sleep for good while join waits.
EditorUnitSide::~EditorUnitSide()
{
    {
        const std::lock_guard<std::mutex> guard (queueLock);
        stopping = true;
    }
    queueChanged.notify_all();
    if (worker.joinable())
    {
        // The last holder may be the worker's own message: it cannot join itself.
        if (worker.get_id() == std::this_thread::get_id())
            worker.detach();
        else
            worker.join();
    }
}

// Call it once the object is owned by a shared pointer, or the weak pointer taken here stays empty
// and no callback does anything.
void EditorUnitSide::start (SigPathModel& sigPath)
{
    const std::weak_ptr<EditorUnitSide> self = weak_from_this();
    unit->getEvents().setStatusCallback ([self] (const std::shared_ptr<DeviceContext>& context) {
        if (auto side = self.lock())
            side->onDeviceConnected (context);
    });
    unit->getEvents().setDisconnectCallback ([self] (const std::shared_ptr<DeviceContext>& context) {
        if (auto side = self.lock())
            side->onDeviceAbnormallyDisconnected (context);
    });
    // Covers blocks added later, and the loop below covers those already in the path. Passing this
    // as the listener's owner is what lets close find and remove the subscriptions.
    sigPath.blocks()->on ("add", this, [self] (std::string, void*, const QMModel::AttributeMap& args, void*) {
        if (auto side = self.lock())
            side->watchBlock (asModel (QMModel::getEventArg (args, "item")));
    });
    for (int i = 0; i < sigPath.blocks()->size(); ++i)
        watchBlock (asModel (sigPath.blocks()->at (i)));
}

// Anything that isn't a block model is skipped. The plain block pointer in the listener is sound
// because the listener sits on that very block and runs when the block reports a change.
void EditorUnitSide::watchBlock (QMModel* model)
{
    auto* block = dynamic_cast<BlockModel*> (model);
    if (block == nullptr)
        return;
    const std::weak_ptr<EditorUnitSide> self = weak_from_this();
    block->onAnyChange (this, [self, block] (std::string event, void*, const QMModel::AttributeMap& args, void* sender) {
        if (auto side = self.lock())
            side->bindModelToDevice (*block, event, args, sender);
    });
}

// The order counts: the flag turns new work away, the callbacks and subscriptions go next, and the
// worker is joined last. Don't call it while holding the device or model lock: the worker may need
// either to finish its message, and the join would wait forever.
void EditorUnitSide::close (SigPathModel& sigPath)
{
    closed = true;
    notifier->close();
    unit->getEvents().setStatusCallback ({});
    unit->getEvents().setDisconnectCallback ({});
    {
        const std::lock_guard<std::mutex> guard (route().lock);
        // Another editor may have taken the unit since, and its route must stay.
        if (route().target.lock().get() == this)
            route().target.reset();
    }
    {
        // Held just for unsubscribing and released before the join, for the worker's handler takes
        // this lock too.
        const std::lock_guard<std::recursive_mutex> model (modelMutex);
        sigPath.blocks()->offAll (this);
        for (int i = 0; i < sigPath.blocks()->size(); ++i)
            if (QMModel* block = asModel (sigPath.blocks()->at (i)))
                block->offAnyChange (this);
    }
    // A message being handled ends before the editor goes; later ones are dropped.
    std::unique_lock<std::mutex> guard (queueLock);
    stopping = true;
    // Messages still waiting are discarded, not handled.
    queue.clear();
    queueChanged.notify_all();
    guard.unlock();
    if (worker.joinable() && worker.get_id() != std::this_thread::get_id())
        worker.join();
}

// Folds "no context" and "not connected" into one null, so callers need a single check.
std::shared_ptr<DeviceContext> EditorUnitSide::connectedContext() const
{
    std::shared_ptr<DeviceContext> context = unit->getDeviceContext();
    if (context == nullptr || context->getStatus() != DeviceStatus::kConnected)
        return nullptr;
    return context;
}

// Looked up for each message and not stored, so it follows the amp in use. It needs a project with
// an amp; call it under the model lock.
SigPathModel& EditorUnitSide::currentSigPath() { return *appModel.project()->amp()->sigPath(); }

// Handles every status report: a connected unit is also hooked up for its messages, while any
// other status goes straight to the page notification. If the wait for the web view fails, the
// page isn't told, but the message callback stays in place.
void EditorUnitSide::onDeviceConnected (const std::shared_ptr<DeviceContext>& context)
{
    if (closed)
        return;
    if (context != nullptr && context->getStatus() == DeviceStatus::kConnected)
    {
        if (const std::shared_ptr<DeviceContext> current = unit->getDeviceContext())
            if (const std::shared_ptr<QMUsbMidiW4> device = current->getDevice())
            {
                {
                    const std::lock_guard<std::mutex> guard (route().lock);
                    // Set before the callback is installed, so the unit's first message already
                    // finds its side. The side that connected last receives the messages.
                    route().target = weak_from_this();
                }
                device->setSysExCallback (&EditorUnitSide::routeUnitMessage, &route());
            }
    }
    if (! notifier->waitForWebview())
        return;
    notifier->notify ("Remote.ConnectStatusChanged");
    notifier->sleepFor (options.afterStatus);
}

// The context must still carry its device, because the page is told which unit went by the
// hexadecimal form of its id.
void EditorUnitSide::onDeviceAbnormallyDisconnected (const std::shared_ptr<DeviceContext>& context)
{
    if (closed || context == nullptr)
        return;
    const std::shared_ptr<QMUsbMidiW4> device = context->getDevice();
    if (device == nullptr || ! notifier->waitForWebview())
        return;
    notifier->notifyText ("Remote.AbnormallyDisconnect", idToHexString (device->getUnitId()));
}

// Takes a shared pointer under the lock but delivers the message after releasing it. The side
// therefore can't vanish during the call, and close can take the route's lock meanwhile.
void EditorUnitSide::routeUnitMessage (QMDevice*, const uint8_t* bytes, int length, void* user)
{
    auto& shared = *static_cast<UnitMessageRoute*> (user);
    std::shared_ptr<EditorUnitSide> side;
    {
        const std::lock_guard<std::mutex> guard (shared.lock);
        side = shared.target.lock();
    }
    if (side != nullptr)
        side->onDeviceMidiMessage (bytes, length);
}

// Runs on the caller's thread, so it just copies the bytes and returns; it takes neither the
// device lock nor the model lock. The copy is needed because the worker reads the message later.
// Empty messages are refused here, which is what lets the handler read the first byte unchecked.
void EditorUnitSide::onDeviceMidiMessage (const uint8_t* bytes, int length)
{
    if (! unitMessagesEnabled.load() || closed || bytes == nullptr || length <= 0)
        return;
    {
        const std::lock_guard<std::mutex> guard (queueLock);
        if (stopping)
            return;
        queue.emplace_back (bytes, bytes + length);
    }
    // Wakes all waiters, since waitForHandledMessages sleeps on the same condition and a single
    // wake-up could go to it instead of the worker.
    queueChanged.notify_all();
}

// Counts from the object's creation, not from the call: to wait for two more after three were
// handled, ask for 5. Messages that failed or were ignored by the handler count as well. False
// means the time ran out.
bool EditorUnitSide::waitForHandledMessages (std::size_t count, std::chrono::milliseconds limit) const
{
    std::unique_lock<std::mutex> guard (queueLock);
    return queueChanged.wait_for (guard, limit, [&] { return handled >= count; });
}

// Handles messages strictly in the order they came. The stop flag is tested before the queue, so a
// stop leaves the rest unhandled.
void EditorUnitSide::workerLoop()
{
    std::unique_lock<std::mutex> guard (queueLock);
    for (;;)
    {
        queueChanged.wait (guard, [this] { return stopping || ! queue.empty(); });
        if (stopping)
            return;
        const std::vector<uint8_t> message = std::move (queue.front());
        queue.pop_front();
        // Released while the message is handled, so the unit's callback can keep adding to the
        // queue.
        guard.unlock();
        try
        {
            handleDeviceMessage (message);
        }
        catch (const std::exception& error)
        {
            // One bad message must not end the thread: an exception leaving it would end the whole
            // program.
            log (__FILE__, __LINE__, "[ERROR] unit message failed: %s", error.what());
        }
        guard.lock();
        ++handled;
        queueChanged.notify_all();
    }
}

void EditorUnitSide::handleDeviceMessage (const std::vector<uint8_t>& message)
{
    // Turned off while the message waited: it is dropped as if it had come then.
    if (! unitMessagesEnabled.load() || closed)
        return;
    // Device lock first, model lock second; code that needs both has to keep this order or two
    // threads can block each other.
    const std::lock_guard<std::mutex> device (deviceMutex);
    const std::lock_guard<std::recursive_mutex> model (modelMutex);
    const std::shared_ptr<DeviceContext> context = unit->getDeviceContext();
    if (context == nullptr)
        return;
    const uint8_t status = message[0];
    // The upper four bits give the kind and the lower four the channel, which is ignored: 0xB0 and
    // 0xB3 are both control changes. A system exclusive message must match 0xF0 exactly and be a
    // valid frame. Messages that are too short or of another kind fall through without effect.
    if ((status & 0xF0) == 0xB0 && message.size() >= 3)
        handleDeviceControlChange (*context, message[1] & 0x7F, message[2] & 0x7F);
    else if ((status & 0xF0) == 0xC0 && message.size() >= 2)
        handleDeviceProgramChange (*context, message[1] & 0x7F);
    else if (status == 0xF0 && isValidSysExFrame (message.data(), int (message.size())))
        handleDeviceSysEx (*context, message.data(), int (message.size()));
}

// Turns a knob position of 0 to 127 into 0 to 1, so 64 becomes about 0.504. The unit's own
// controller mapping gives a code, and the code together with the blocks now in the path gives the
// parameter. A controller without a target does nothing.
void EditorUnitSide::handleDeviceControlChange (const DeviceContext& context, int controller, int value)
{
    float v = float (value) / 127.0f;
    const int32_t code = findCustomCC (context.getCustomCC(), 0, uint8_t (controller));
    SigPathModel& sigPath = currentSigPath();
    const SigPathAmpView amp (sigPath);
    const std::optional<UnitKnobTarget> target = findKnobTarget (code, amp, context.getCustomSwitchKnob());
    if (! target.has_value() || target->parameterIndex < 0)
        return;
    const std::string& blockId = target->blockTypeId;
    const int index = target->parameterIndex;
    v = shapeKnobValue (blockId, index, v);

    // This gate isn't a block of the signal path, so no listener from watchBlock reports its
    // change. The page is therefore told directly, under its own block id, and the value isn't
    // snapped to a detent.
    if (blockId == kNoiseGateTypeId && ! target->inSignalPath)
    {
        // The chain's noise gate lives in the bottom bar, which the page shows as the unit's gate.
        if (QMModel* gate = asModel (appModel.bottomBar()->get ("noisegate")))
        {
            Json::Value entry;
            entry["id"] = index;
            entry["value"] = v;
            Json::Value change;
            change["params"].append (entry);
            gate->deserializeJson (change);
        }
        const std::string script = PageScript::notify ("Remote.ParamChanged", paramChanged ("w4.noisegate", index, v));
        log (__FILE__, __LINE__, "* * * * * will notify %s", script.c_str());
        notifier->send (script);
        return;
    }

    // Comes after the shaping, so the stop is compared with the value the block will really get.
    v = snapToDetent (v, SigPathModel::getKnobStopAt (blockId, index));
    // Marked as the unit's change: bindModelToDevice then tells the page but doesn't send the
    // value back to the knob it came from.
    if (BlockModel* block = sigPath.findBlock (blockId))
        block->setParam (index, v, ChangeOrigin::fromUnit());
}

// Leaves the model as it is and just tells the page which slot the unit chose. With the amp at
// type 1, model 5, a program mapped to type 1, model 6 is announced, while one mapped to type 1,
// model 5 is not. A field the amp doesn't have counts as equal.
void EditorUnitSide::handleDeviceProgramChange (const DeviceContext& context, int program)
{
    int32_t type = 0;
    int32_t model = 0;
    if (! findCustomPC (context.getCustomPC(), 0, uint8_t (program), type, model))
        return;
    AmpModel& amp = *appModel.project()->amp();
    const bool typeDiffers = amp.has ("type") && amp.getInt ("type") != type;
    const bool modelDiffers = amp.has ("model") && amp.getInt ("model") != model;
    if (! typeDiffers && ! modelDiffers)
        return;
    Json::Value slot (Json::objectValue);
    slot["model"] = model;
    slot["type"] = type;
    notifier->notify ("Remote.PresetChanged", slot);
    notifier->send (PageScript::sharingServiceMessage ("PreviewStopped"));
}

// The cabinet switch is handled apart from the rest because its state is also kept in the context,
// where syncCabStateFromDevice reads it later. Other notifications go through the switch table,
// which needs to know the blocks now in the path.
void EditorUnitSide::handleDeviceSysEx (DeviceContext& context, const uint8_t* bytes, int length)
{
    const std::optional<UnitNotification> notification = readUnitNotification (bytes, length);
    if (! notification.has_value())
        return;
    SigPathModel& sigPath = currentSigPath();
    if (notification->kind == kCabinetSwitchKind)
    {
        if (BlockModel* cab = sigPath.findBlock (kCabTypeId))
        {
            const bool on = notification->value != 0;
            context.setSwitchOn (on);
            setBlockActiveFromUnit (*cab, on);
        }
        return;
    }
    const SigPathAmpView amp (sigPath);
    if (const std::optional<UnitSwitchTarget> target = findSwitchTarget (*notification, amp))
        if (BlockModel* block = sigPath.findBlock (target->blockTypeId))
            block->setParam (target->parameterIndex, target->value, ChangeOrigin::fromUnit());
}

// Decides who hears of a change from the sender's bits. Origin 1 (page) uploads to the unit only,
// origin 2 (unit) notifies the page only, and origin 0, such as a host write, does both. Without a
// connected unit neither is done. The upload runs on the thread that made the change, which waits
// for it.
void EditorUnitSide::bindModelToDevice (BlockModel& block, const std::string& event,
                                        const QMModel::AttributeMap& args, void* sender)
{
    if (closed)
        return;
    const std::shared_ptr<DeviceContext> context = connectedContext();
    if (context == nullptr)
        return;
    const std::string blockId = block.getString ("id");
    const uint8_t origin = ChangeOrigin::of (sender);
    // A block type without a code can't be addressed on the unit, so its changes reach the page at
    // most.
    const std::optional<int> code = blockCodeByTypeId (blockId);
    const QMVariantPtr newValue = QMModel::getEventArg (args, "newValue");

    if (const int index = parameterIndexOf (event); index >= 0)
    {
        const float value = asFloat (newValue);
        if ((origin & ChangeOrigin::kPageBit) == 0)
        {
            const std::string script = PageScript::notify ("Remote.ParamChanged", paramChanged (blockId, index, value));
            log (__FILE__, __LINE__, "* * * * * will notify %s", script.c_str());
            notifier->send (script);
        }
        // The session is the last condition, so it runs just when the unit needs the value. A
        // failed upload is logged and the model keeps its new value.
        if ((origin & ChangeOrigin::kUnitBit) == 0 && code.has_value()
            && ! runOn<UploadDspParameterSession> (context, int32_t (*code), int32_t (index), value))
            log (__FILE__, __LINE__, "failed to bind block model value to w4");
        return;
    }
    if (event == "change:isActive")
    {
        const bool on = asBool (newValue);
        // Carries the block's id alone, without the new state.
        if ((origin & ChangeOrigin::kPageBit) == 0)
            notifier->notifyText ("Remote.ActiveChanged", blockId);
        if ((origin & ChangeOrigin::kUnitBit) == 0 && code.has_value()
            && ! runOn<UploadDspSingleBlockOnOffSession> (context, int32_t (*code), uint8_t (on ? 1 : 0)))
            log (__FILE__, __LINE__, "failed to bind block model value to w4");
    }
}

// Brings the model's cabinet block to the switch state stored in the context. It does nothing
// without a connected unit or a cabinet block.
void EditorUnitSide::syncCabStateFromDevice (SigPathModel& sigPath)
{
    const std::shared_ptr<DeviceContext> context = connectedContext();
    if (context == nullptr)
        return;
    if (BlockModel* cab = sigPath.findBlock (kCabTypeId))
        setBlockActiveFromUnit (*cab, context->isSwitchOn());
}

void EditorUnitSide::setBlockActiveFromUnit (BlockModel& block, bool on)
{
    // The unit's mark keeps the state from being uploaded to the unit that reported it.
    block.set ("isActive", makeVariant (on), ChangeOrigin::fromUnit());
}

// A type id without a code is sent as 0. Everything it needs is in the job, so no editor has to
// exist while it runs.
bool EditorUnitSide::runBlockExchange (const BlockExchangeJob& job)
{
    const int32_t from = blockCodeByTypeId (job.fromId).value_or (0);
    const int32_t to = blockCodeByTypeId (job.toId).value_or (0);
    return runOn<UploadExchangeSession> (job.device, from, to);
}

// The job moves into the new thread, which may therefore outlive the caller. Nobody waits for it,
// and its result is dropped.
void EditorUnitSide::uploadBlockExchange (BlockExchangeJob job)
{
    std::thread ([job = std::move (job)] { runBlockExchange (job); }).detach();
}
