#include "PosixPipe.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ctime>

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace zunt::platform
{
namespace
{
/** Holds SIGPIPE back on this thread while it lives. A write to a pipe whose reader has gone
    raises SIGPIPE at the writing thread; blocked, it stays pending, and swallowIfRaised()
    takes it off again before the old mask returns, so it is never delivered. One that was
    already pending before (sent by someone else) is left alone. */
class ScopedSigpipeBlock
{
public:
    ScopedSigpipeBlock()
    {
        sigemptyset (&pipeOnly);
        sigaddset (&pipeOnly, SIGPIPE);
        pthread_sigmask (SIG_BLOCK, &pipeOnly, &previousMask);

        sigset_t pending;
        sigemptyset (&pending);
        sigpending (&pending);
        alreadyPending = sigismember (&pending, SIGPIPE) == 1;
    }

    ~ScopedSigpipeBlock() { pthread_sigmask (SIG_SETMASK, &previousMask, nullptr); }

    void swallowIfRaised()
    {
        if (alreadyPending)
            return;

        const timespec noWait {};
        while (sigtimedwait (&pipeOnly, nullptr, &noWait) < 0 && errno == EINTR)
        {
        }
    }

    ScopedSigpipeBlock (const ScopedSigpipeBlock&) = delete;
    ScopedSigpipeBlock& operator= (const ScopedSigpipeBlock&) = delete;

private:
    sigset_t pipeOnly;
    sigset_t previousMask;
    bool alreadyPending = false;
};

enum class Readiness
{
    ready,
    woken,
    failed
};

/** Waits until fd is ready for events or wakeFd (when set) is readable. */
Readiness waitUntilReady (int fd, short events, int wakeFd)
{
    pollfd fds[2] = { { fd, events, 0 }, { wakeFd, POLLIN, 0 } };
    const nfds_t count = wakeFd >= 0 ? 2 : 1;

    for (;;)
    {
        const int result = ::poll (fds, count, -1);
        if (result < 0 && errno == EINTR)
            continue;
        if (result < 0)
            return Readiness::failed;
        if (count == 2 && (fds[1].revents & POLLIN) != 0)
            return Readiness::woken;
        if ((fds[0].revents & POLLNVAL) != 0)
            return Readiness::failed;
        // POLLHUP and POLLERR are "ready" too: the next read or write reports them.
        if (fds[0].revents != 0)
            return Readiness::ready;
    }
}

/** Moves fd to a number above the standard handles (dup semantics, close-on-exec). */
bool liftAboveStandardHandles (int& fd)
{
    if (fd > STDERR_FILENO)
        return true;

    const int lifted = ::fcntl (fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    ::close (fd);
    fd = lifted;
    return lifted >= 0;
}
} // namespace

bool createPipe (PipeEnds& ends)
{
    int fds[2] = { -1, -1 };
    if (::pipe2 (fds, O_CLOEXEC) != 0)
        return false;

    if (! liftAboveStandardHandles (fds[0]) || ! liftAboveStandardHandles (fds[1]))
    {
        closeDescriptor (fds[0]);
        closeDescriptor (fds[1]);
        return false;
    }

    ends.readEnd = fds[0];
    ends.writeEnd = fds[1];
    return true;
}

void closeDescriptor (int& fd)
{
    if (fd >= 0)
        ::close (fd); // on Linux the descriptor is gone even when close reports EINTR
    fd = -1;
}

std::size_t readAvailable (int fd, void* buffer, std::size_t capacity, int wakeFd)
{
    for (;;)
    {
        if (wakeFd >= 0 && waitUntilReady (fd, POLLIN, wakeFd) != Readiness::ready)
            return 0;

        const ssize_t got = ::read (fd, buffer, capacity);
        if (got >= 0)
            return std::size_t (got);
        if (errno == EINTR)
            continue;
        if ((errno == EAGAIN || errno == EWOULDBLOCK) && waitUntilReady (fd, POLLIN, wakeFd) == Readiness::ready)
            continue;
        return 0;
    }
}

bool readFully (int fd, void* buffer, std::size_t count, int wakeFd)
{
    auto* bytes = static_cast<char*> (buffer);
    while (count > 0)
    {
        const std::size_t got = readAvailable (fd, bytes, count, wakeFd);
        if (got == 0)
            return false;
        bytes += got;
        count -= got;
    }
    return true;
}

bool writeFully (int fd, const void* buffer, std::size_t count, int wakeFd)
{
    ScopedSigpipeBlock sigpipeBlock;
    const auto* bytes = static_cast<const char*> (buffer);

    while (count > 0)
    {
        // Once poll reports room, a write of at most PIPE_BUF bytes goes in without blocking,
        // so a wake-up is never missed inside a long write.
        std::size_t chunk = count;
        if (wakeFd >= 0)
        {
            if (waitUntilReady (fd, POLLOUT, wakeFd) != Readiness::ready)
                return false;
            chunk = std::min<std::size_t> (count, PIPE_BUF);
        }

        const ssize_t written = ::write (fd, bytes, chunk);
        if (written > 0)
        {
            bytes += written;
            count -= std::size_t (written);
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && errno == EPIPE)
            sigpipeBlock.swallowIfRaised();
        else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)
                 && waitUntilReady (fd, POLLOUT, wakeFd) == Readiness::ready)
            continue;
        return false;
    }
    return true;
}

int createWakeDescriptor()
{
    return ::eventfd (0, EFD_CLOEXEC | EFD_NONBLOCK);
}

void signalWakeDescriptor (int wakeFd)
{
    if (wakeFd < 0)
        return;

    // The counter is never read back, so the descriptor stays readable.
    const std::uint64_t one = 1;
    while (::write (wakeFd, &one, sizeof (one)) < 0 && errno == EINTR)
    {
    }
}

bool isWakeDescriptorSignalled (int wakeFd)
{
    if (wakeFd < 0)
        return false;

    pollfd fds { wakeFd, POLLIN, 0 };
    while (::poll (&fds, 1, 0) < 0)
        if (errno != EINTR)
            return false;
    return (fds.revents & POLLIN) != 0;
}
} // namespace zunt::platform
