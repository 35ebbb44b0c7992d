#pragma once

#include "MidiPorts.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qm::device
{
/** Tells when USB gear was plugged in or pulled out, so the unit list is scanned again. One call
    of the callback per change, on the watcher's own thread; stop wakes that thread and joins it,
    after which the callback runs no more. */
class HotPlugWatcher
{
public:
    using Callback = void (*) (void* user);

    virtual ~HotPlugWatcher() = default;
    /** The owner's thread: starts watching; false when it cannot (or already runs). */
    virtual bool start (Callback callback, void* user) = 0;
    /** The owner's thread: stops and joins; harmless when not running. */
    virtual void stop() = 0;
};

/** Compares the seam's port list every interval: for systems where the kernel's uevents cannot be
    heard. The provider must outlive the watcher. */
class PollingHotPlugWatcher final : public HotPlugWatcher
{
public:
    explicit PollingHotPlugWatcher (MidiPortProvider& ports, int intervalMs = 1000);
    ~PollingHotPlugWatcher() override;

    bool start (Callback callback, void* user) override;
    void stop() override;

private:
    std::vector<std::string> listIdentifiers();
    void run (std::vector<std::string> known, Callback callback, void* user);

    MidiPortProvider& ports;
    const int intervalMs;
    std::mutex lock;
    std::condition_variable wake;
    bool stopping = false;
    std::thread thread;
};

/** Listens to the kernel's uevent socket for whole USB devices coming and going. */
class NetlinkHotPlugWatcher final : public HotPlugWatcher
{
public:
    NetlinkHotPlugWatcher() = default;
    ~NetlinkHotPlugWatcher() override;

    /** False when the socket cannot be opened or bound (no permission, a sandbox). */
    bool start (Callback callback, void* user) override;
    void stop() override;

private:
    void run (Callback callback, void* user);

    int socketFd = -1;
    int wakeFd = -1;
    std::thread thread;
};

/** The owner's thread: the uevent listener where it can start, else polling the ports each second;
    started with the callback. Null only when neither starts. */
std::unique_ptr<HotPlugWatcher> startHotPlugWatcher (MidiPortProvider& ports, HotPlugWatcher::Callback callback,
                                                     void* user);
} // namespace qm::device
