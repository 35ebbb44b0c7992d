/*
 * Opens the log file afresh for each operation, checks the opened descriptor rather than the path,
 * and closes it on return. Trimming copies the tail into a temporary file and renames that over
 * the log, so the old content stays in place until the copy is complete.
 */
#include "LogFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace
{
constexpr mode_t ownerOnly = S_IRUSR | S_IWUSR;

/** Closes a descriptor when it goes out of scope. */
struct Descriptor
{
    explicit Descriptor (int d) : fd (d) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close (fd);
    }
    Descriptor (const Descriptor&) = delete;
    Descriptor& operator= (const Descriptor&) = delete;
    int fd;
};

// O_NOFOLLOW refuses a link only as the last part of the path; links among the parent folders are
// still followed. The mode counts only when O_CREAT makes the file.
int openNoFollow (const std::string& path, int flags)
{
    int fd;
    do
        fd = ::open (path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, ownerOnly);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Goes on after a short write or a signal; false may leave part of the bytes written.
bool writeAll (int fd, const char* bytes, std::size_t length)
{
    while (length > 0)
    {
        const ssize_t written = ::write (fd, bytes, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        length -= std::size_t (written);
    }
    return true;
}

bool isRegularFile (int fd)
{
    struct stat info {};
    return ::fstat (fd, &info) == 0 && S_ISREG (info.st_mode);
}
} // namespace

LogFile::LogFile (std::string path) : filePath (std::move (path)) {}

bool LogFile::create() const
{
    const Descriptor file (openNoFollow (filePath, O_WRONLY | O_APPEND | O_CREAT));
    return file.fd >= 0 && isRegularFile (file.fd);
}

bool LogFile::append (const std::string& bytes) const
{
    const Descriptor file (openNoFollow (filePath, O_WRONLY | O_APPEND | O_CREAT));
    // One write call: with O_APPEND the kernel places it whole at the end of the file.
    return file.fd >= 0 && isRegularFile (file.fd) && writeAll (file.fd, bytes.data(), bytes.size());
}

bool LogFile::keepWholeBlocks (std::int64_t maxBytes, std::int64_t blockBytes) const
{
    // Declared before the stat buffer and tested straight after, so errno still holds the result
    // of the open.
    const Descriptor source (openNoFollow (filePath, O_RDONLY));
    struct stat info {};
    if (source.fd < 0)
        return errno == ENOENT; // no file, nothing to trim; a link is refused
    if (::fstat (source.fd, &info) != 0 || ! S_ISREG (info.st_mode) || maxBytes < 0 || blockBytes < 1)
        return false;

    // Blocks start at multiples of blockBytes from the start of the file.
    const std::int64_t end = std::int64_t (info.st_size) / blockBytes * blockBytes;
    // With 128-byte blocks, a 1000-byte file and a limit of 300, end is 896 and the limit rounds
    // down to 256, so bytes 640 to 895 are kept.
    const std::int64_t start = std::max<std::int64_t> (0, end - maxBytes / blockBytes * blockBytes);
    if (start == 0 && end == std::int64_t (info.st_size))
        return true;

    // Placed beside the log because rename cannot cross file systems.
    std::string temporaryPath = filePath + ".trim-XXXXXX";
    const Descriptor target (::mkostemp (temporaryPath.data(), O_CLOEXEC)); // 0600, never an existing file
    if (target.fd < 0)
        return false;

    std::vector<char> buffer (64 * 1024);
    bool copied = ::lseek (source.fd, off_t (start), SEEK_SET) == off_t (start);
    for (std::int64_t left = end - start; copied && left > 0;)
    {
        const ssize_t got = ::read (source.fd, buffer.data(), std::size_t (std::min<std::int64_t> (left, std::int64_t (buffer.size()))));
        if (got < 0 && errno == EINTR)
            continue;
        // A read of 0 means the file ended before the measured end, so the trim is given up and
        // the log left alone.
        copied = got > 0 && writeAll (target.fd, buffer.data(), std::size_t (got));
        left -= got;
    }

    if (! copied || ::rename (temporaryPath.c_str(), filePath.c_str()) != 0)
    {
        ::unlink (temporaryPath.c_str());
        return false;
    }
    return true;
}
