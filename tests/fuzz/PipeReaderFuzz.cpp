// Any bytes as what a peer sends down a pipe: they go through a real pipe to CPipe::readString,
// text after text, and every text must equal an independent reading of the same bytes (a
// little-endian count, then that many bytes, cut at the first NUL), and the reader must fail
// exactly where those frames run out or a count is negative or above CPipe::kMaxTextBytes.
// The first byte chooses whether the reads also wait on a wake descriptor (the poll path).

#include "FuzzCheck.h"

#include "CPipe.h"
#include "PosixPipe.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace
{
using zunt::platform::closeDescriptor;

/** The frames as the wire format defines them, read from memory. */
class ReferenceFrames
{
public:
    ReferenceFrames (const uint8_t* data, size_t size) : data (data), size (size) {}

    /** The next text, or nothing where a reader must fail. */
    std::optional<std::string> next()
    {
        if (size - position < 4)
            return std::nullopt;
        int64_t count = 0;
        for (int i = 3; i >= 0; --i)
            count = count * 256 + data[position + size_t (i)];
        if (count >= int64_t (1) << 31)
            count -= int64_t (1) << 32;
        position += 4;
        if (count < 0 || count > CPipe::kMaxTextBytes || size_t (count) > size - position)
            return std::nullopt;

        const auto* first = reinterpret_cast<const char*> (data + position);
        position += size_t (count);
        const auto* end = static_cast<const char*> (std::memchr (first, 0, size_t (count)));
        return std::string (first, end != nullptr ? end : first + count);
    }

private:
    const uint8_t* data;
    size_t size;
    size_t position = 0;
};

/** A pipe holding the bytes, its write end closed, so the reader meets end of file after them. */
struct FilledPipe
{
    zunt::platform::PipeEnds ends;
    size_t held = 0;

    FilledPipe (const uint8_t* data, size_t size)
    {
        fuzzCheck (zunt::platform::createPipe (ends), "a pipe can be made");
        // Everything must fit before anyone reads: a longer input is cut to what the pipe holds.
        int capacity = ::fcntl (ends.writeEnd, F_GETPIPE_SZ);
        if (capacity >= 0 && size_t (capacity) < size)
            capacity = std::max (capacity, ::fcntl (ends.writeEnd, F_SETPIPE_SZ, 1 << 20));
        held = capacity > 0 ? std::min (size, size_t (capacity)) : 0;
        fuzzCheck (zunt::platform::writeFully (ends.writeEnd, data, held), "the bytes fit in the pipe");
        closeDescriptor (ends.writeEnd);
    }

    ~FilledPipe()
    {
        closeDescriptor (ends.readEnd);
        closeDescriptor (ends.writeEnd);
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const bool withWake = (data[0] & 1) != 0;
    FilledPipe pipe (data + 1, size - 1);
    ReferenceFrames reference (data + 1, pipe.held);

    int wakeFd = withWake ? zunt::platform::createWakeDescriptor() : -1;
    const CPipe reader (pipe.ends.readEnd, wakeFd);

    for (;;)
    {
        const auto expected = reference.next();
        std::optional<std::string> got;
        try
        {
            got = reader.readString();
        }
        catch (const CPipeException&)
        {
        }

        fuzzCheck (got.has_value() == expected.has_value(), "the reader fails exactly where the frames end");
        if (! expected)
            break;
        fuzzCheck (*got == *expected, "each text equals the frame's bytes up to the first NUL");
    }

    closeDescriptor (wakeFd);
    return 0;
}
