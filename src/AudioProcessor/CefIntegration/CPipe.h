#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

/** A read or a write on a pipe failed: the peer ended or closed its end, the descriptor is not
    open, a text announced more bytes than CPipe::kMaxTextBytes, or the transfer was woken. */
class CPipeException : public std::exception
{
public:
    const char* what() const noexcept override { return "pipe transfer failed"; }
};

/** One pipe end and the wire format spoken on every pipe between the program and the page host:
    an integer is 4 bytes, signed, little-endian; a text is its byte count as an integer
    followed by exactly that many bytes (no terminator; 0 is the empty text).

    A value: copying copies the descriptor number, and nothing is ever closed here; whoever
    made the descriptor closes it. No lock: one thread reads an end, and writers of a shared end
    serialise whole messages themselves.

    A wake descriptor (see PosixPipe.h) may be given: when it becomes readable, a transfer that
    is waiting fails at once, which is how a thread blocked on this pipe is stopped. */
class CPipe
{
public:
    /** The longest text accepted from the peer (64 MiB). A longer or negative count is not
        trusted: it fails the read instead of allocating what the peer asks for. */
    static constexpr std::int32_t kMaxTextBytes = 64 * 1024 * 1024;

    explicit CPipe (int fd, int wakeFd = -1) : fd (fd), wakeFd (wakeFd) {}

    int getHandle() const { return fd; }

    /** Fills buffer with exactly count bytes, blocking until they have arrived. */
    void read (void* buffer, std::size_t count) const;
    std::int32_t readInt() const;
    /** One text; a text holding a NUL byte comes back cut there (all of its bytes are taken
        from the pipe, so the next message is still read in step). */
    std::string readString() const;

    void write (const void* buffer, std::size_t count) const;
    void writeInt (std::int32_t value) const;
    /** The count, then the bytes. */
    void writeBuffer (const void* bytes, std::size_t count) const;
    void writeString (const std::string& text) const;

private:
    int fd;
    int wakeFd;
};
