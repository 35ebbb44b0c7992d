#pragma once

#include <cstddef>

// Anonymous pipes and whole-buffer transfers on file descriptors.
//
// Every descriptor made here is close-on-exec: a child process receives only the ends that
// are mapped into it explicitly when it is started (see ChildProcess.h), so two pipes made
// on different threads never leak into each other's children.
namespace zunt::platform
{
struct PipeEnds
{
    int readEnd = -1;
    int writeEnd = -1;
};

/** Any thread. Makes one pipe; both ends are close-on-exec and never 0, 1 or 2, so they
    cannot collide with the standard handles that a child is given. False (ends left -1)
    when the system refuses. */
bool createPipe (PipeEnds& ends);

/** Any thread. Closes fd when it is open and sets it to -1. */
void closeDescriptor (int& fd);

/** Reads exactly count bytes, blocking until they have arrived. False on end of file,
    on an error, or when wakeFd (an eventfd or any descriptor, -1 for none) becomes readable
    first: that is how another thread ends a blocked read without closing fd under it. */
bool readFully (int fd, void* buffer, std::size_t count, int wakeFd = -1);

/** Reads what has arrived, at most capacity bytes, blocking until something has. Returns the
    byte count, or 0 on end of file, an error or a wake-up (see readFully). */
std::size_t readAvailable (int fd, void* buffer, std::size_t capacity, int wakeFd = -1);

/** Writes exactly count bytes. A reader that has gone away is a failed write (false), never
    a SIGPIPE: the signal is held back on the calling thread for the length of the write, so
    neither this program nor a plug-in host that loaded us is ended by a dead peer, and the
    host's own SIGPIPE disposition is left alone. wakeFd as for readFully. */
bool writeFully (int fd, const void* buffer, std::size_t count, int wakeFd = -1);

/** A wake-up descriptor for readFully/writeFully (an eventfd, close-on-exec); -1 on failure.
    signalWakeDescriptor makes it readable for good, so every later transfer that waits on it
    ends as well. */
int createWakeDescriptor();
void signalWakeDescriptor (int wakeFd);
bool isWakeDescriptorSignalled (int wakeFd);
} // namespace zunt::platform
