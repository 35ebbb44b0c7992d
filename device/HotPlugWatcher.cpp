#include "HotPlugWatcher.h"

#include "UsbUevent.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>

#include <linux/netlink.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qm::device
{
PollingHotPlugWatcher::PollingHotPlugWatcher (MidiPortProvider& provider, int interval)
    : ports (provider), intervalMs (std::max (1, interval))
{
}

PollingHotPlugWatcher::~PollingHotPlugWatcher() { stop(); }

std::vector<std::string> PollingHotPlugWatcher::listIdentifiers()
{
    std::vector<std::string> identifiers;
    for (const auto& list : { ports.listInputs(), ports.listOutputs() })
        for (const auto& port : list)
            identifiers.push_back (port.identifier);
    std::sort (identifiers.begin(), identifiers.end());
    return identifiers;
}

bool PollingHotPlugWatcher::start (Callback callback, void* user)
{
    if (thread.joinable() || callback == nullptr)
        return false;
    stopping = false;
    // The list as it is now, taken before start returns, so a change right after it is seen.
    thread = std::thread ([this, callback, user, known = listIdentifiers()]() mutable { run (std::move (known), callback, user); });
    return true;
}

void PollingHotPlugWatcher::stop()
{
    {
        std::lock_guard<std::mutex> guard (lock);
        stopping = true;
    }
    wake.notify_all();
    if (thread.joinable())
        thread.join();
}

void PollingHotPlugWatcher::run (std::vector<std::string> known, Callback callback, void* user)
{
    for (;;)
    {
        {
            std::unique_lock<std::mutex> guard (lock);
            if (wake.wait_for (guard, std::chrono::milliseconds (intervalMs), [this] { return stopping; }))
                return;
        }
        auto now = listIdentifiers();
        if (now != known)
        {
            known = std::move (now);
            callback (user);
        }
    }
}

NetlinkHotPlugWatcher::~NetlinkHotPlugWatcher() { stop(); }

bool NetlinkHotPlugWatcher::start (Callback callback, void* user)
{
    if (thread.joinable() || callback == nullptr)
        return false;
    socketFd = ::socket (AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_KOBJECT_UEVENT);
    if (socketFd < 0)
        return false;
    sockaddr_nl address {};
    address.nl_family = AF_NETLINK;
    address.nl_groups = 1; // the kernel's own announcements
    wakeFd = ::eventfd (0, EFD_CLOEXEC);
    if (wakeFd < 0 || ::bind (socketFd, reinterpret_cast<sockaddr*> (&address), sizeof (address)) != 0)
    {
        stop();
        return false;
    }
    thread = std::thread ([this, callback, user] { run (callback, user); });
    return true;
}

void NetlinkHotPlugWatcher::stop()
{
    if (thread.joinable())
    {
        const uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write (wakeFd, &one, sizeof (one));
        thread.join();
    }
    for (int* fd : { &socketFd, &wakeFd })
        if (*fd >= 0)
        {
            ::close (*fd);
            *fd = -1;
        }
}

void NetlinkHotPlugWatcher::run (Callback callback, void* user)
{
    std::array<char, 8192> datagram;
    for (;;)
    {
        pollfd fds[2] = { { wakeFd, POLLIN, 0 }, { socketFd, POLLIN, 0 } };
        if (::poll (fds, 2, -1) < 0)
        {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[0].revents != 0)
            return;
        if ((fds[1].revents & POLLIN) == 0)
            continue;
        const auto length = ::recv (socketFd, datagram.data(), datagram.size(), 0);
        if (length > 0 && parseUsbUevent (std::string_view (datagram.data(), size_t (length))))
            callback (user);
    }
}

std::unique_ptr<HotPlugWatcher> startHotPlugWatcher (MidiPortProvider& ports, HotPlugWatcher::Callback callback,
                                                     void* user)
{
    std::unique_ptr<HotPlugWatcher> watcher = std::make_unique<NetlinkHotPlugWatcher>();
    if (watcher->start (callback, user))
        return watcher;
    watcher = std::make_unique<PollingHotPlugWatcher> (ports);
    if (watcher->start (callback, user))
        return watcher;
    return nullptr;
}
} // namespace qm::device
