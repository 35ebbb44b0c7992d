/*
 * Checks CPipe over real pipes, mostly with both ends in this process. Texts and buffers travel as
 * a four-byte little-endian count followed by their bytes, so reader and writer stay in step only
 * if count and bytes agree. The failure tests expect a CPipeException for a bad count, a closed
 * end, an invalid descriptor or a signalled wake descriptor, rather than a short value, a signal
 * or an endless wait. A pipe holds a limited amount, so a large text needs its sender on another
 * thread. The last test covers PipePair, which joins two such pipes for traffic in both directions
 * with a child.
 */
#include "CPipe.h"
#include "PipePair.h"
#include "PosixPipe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <limits>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using zunt::platform::closeDescriptor;

namespace
{
/** One pipe, both ends in this process. */
struct LocalPipe
{
    LocalPipe() { EXPECT_TRUE (zunt::platform::createPipe (ends)); }
    ~LocalPipe()
    {
        // Some tests have already closed one end by now, so closeDescriptor meets the same member
        // a second time here.
        closeDescriptor (ends.readEnd);
        closeDescriptor (ends.writeEnd);
    }

    // Each call wraps the descriptor in a new temporary CPipe. The descriptor stays with
    // LocalPipe, and tests go on using it after the temporary is gone.
    CPipe reader() const { return CPipe (ends.readEnd); }
    CPipe writer() const { return CPipe (ends.writeEnd); }

    // Reads raw bytes without interpreting a count, so the wire format itself can be compared.
    // With the write end still open, asking for more than was sent would block.
    std::vector<unsigned char> drain (std::size_t count) const
    {
        std::vector<unsigned char> bytes (count);
        reader().read (bytes.data(), count);
        return bytes;
    }

    zunt::platform::PipeEnds ends;
};

bool isCloseOnExec (int fd)
{
    // A descriptor with this flag is closed by exec, so a child program gets it only when it is
    // passed on deliberately.
    return (::fcntl (fd, F_GETFD) & FD_CLOEXEC) != 0;
}
} // namespace

TEST (CPipe, WritesTheWireFormatByteForByte)
{
    struct Case
    {
        const char* label;
        std::function<void (const CPipe&)> send;
        std::vector<unsigned char> bytes;
    };
    // The count covers the text's bytes alone, without a closing NUL: "quit" is 4, 0, 0, 0 and
    // four letters. The integer -2 is 0xfffffffe, so its lowest byte 0xfe goes first.
    const std::vector<Case> cases {
        { "empty text", [] (const CPipe& p) { p.writeString (""); }, { 0, 0, 0, 0 } },
        { "quit", [] (const CPipe& p) { p.writeString ("quit"); }, { 4, 0, 0, 0, 'q', 'u', 'i', 't' } },
        { "integer, little-endian", [] (const CPipe& p) { p.writeInt (0x01020304); }, { 4, 3, 2, 1 } },
        { "negative integer", [] (const CPipe& p) { p.writeInt (-2); }, { 0xfe, 0xff, 0xff, 0xff } },
        { "buffer", [] (const CPipe& p) { p.writeBuffer ("ab", 2); }, { 2, 0, 0, 0, 'a', 'b' } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        LocalPipe pipe;
        // These messages are a few bytes long and fit in the pipe's buffer, so one thread can
        // write first and read afterwards.
        c.send (pipe.writer());
        EXPECT_EQ (pipe.drain (c.bytes.size()), c.bytes);
    }
}

TEST (CPipe, TextsComeBackWholeAtEveryLength)
{
    // 63 and 64 sit on either side of the short-text path; the last is larger than a pipe's buffer.
    for (const std::size_t length : { 0u, 1u, 15u, 16u, 63u, 64u, 65u, 4096u, 300000u })
    {
        SCOPED_TRACE (length);
        std::string text (length, '\0');
        // The letters repeat every 26 characters, and 4096 % 26 is 14, so two neighbouring
        // 4096-byte pieces in the wrong order would not compare equal.
        for (std::size_t i = 0; i < length; ++i)
            text[i] = char ('a' + i % 26);

        LocalPipe pipe;
        // The longest text blocks its writer until the other end reads, so sending and reading
        // must run at the same time.
        std::thread sender ([&] { pipe.writer().writeString (text); });
        EXPECT_EQ (pipe.reader().readString(), text);
        sender.join();
    }
}

TEST (CPipe, ATextHoldingNulIsCutThereAndTheNextMessageStaysInStep)
{
    LocalPipe pipe;
    // The explicit length 5 keeps the NUL inside the string. If a count of 5 were sent with only
    // "ab", the reader would take three bytes of the following integer, which is why 77 is read
    // back as well.
    pipe.writer().writeString (std::string ("ab\0cd", 5));
    pipe.writer().writeInt (77);

    EXPECT_EQ (pipe.reader().readString(), "ab");
    EXPECT_EQ (pipe.reader().readInt(), 77);
}

TEST (CPipe, RefusesCountsItCannotTrust)
{
    // A bare integer stands in for a text's count. No bytes follow and the write end stays open,
    // so a reader that accepted the oversized count would wait forever instead of throwing.
    for (const std::int32_t count : { -1, std::numeric_limits<std::int32_t>::min(), CPipe::kMaxTextBytes + 1 })
    {
        SCOPED_TRACE (count);
        LocalPipe pipe;
        pipe.writer().writeInt (count);
        EXPECT_THROW (pipe.reader().readString(), CPipeException);
    }

    LocalPipe pipe;
    const std::string tooLong (std::size_t (CPipe::kMaxTextBytes) + 1, 'x');
    // Nobody reads this pipe, so the writer has to refuse the length before sending: a text this
    // long would fill the buffer and block.
    EXPECT_THROW (pipe.writer().writeString (tooLong), CPipeException);
}

TEST (CPipe, AClosedWriterFailsTheReadInsteadOfGivingAShortValue)
{
    LocalPipe pipe;
    pipe.writer().write ("\x05\x00", 2); // half an integer, then the writer goes
    closeDescriptor (pipe.ends.writeEnd);
    EXPECT_THROW (pipe.reader().readInt(), CPipeException);

    LocalPipe other;
    // The count promises ten bytes but three arrive before the end of the pipe. The read must
    // throw rather than return "abc".
    other.writer().writeInt (10);
    other.writer().write ("abc", 3); // a text cut short
    closeDescriptor (other.ends.writeEnd);
    EXPECT_THROW (other.reader().readString(), CPipeException);
}

TEST (CPipe, ADeadReaderIsAnExceptionNotASignal)
{
    // SIGPIPE at its default would end this test program.
    const auto previous = std::signal (SIGPIPE, SIG_DFL);
    LocalPipe pipe;
    closeDescriptor (pipe.ends.readEnd);

    EXPECT_THROW (pipe.writer().writeString ("Native.onNativeNotify('x')"), CPipeException);
    EXPECT_THROW (pipe.writer().writeInt (1), CPipeException);

    // If a write raises SIGPIPE while it is blocked, the signal stays pending and would strike
    // once unblocked. Surviving the writes is therefore not enough, and the pending set is checked
    // too.
    sigset_t pending;
    sigpending (&pending);
    EXPECT_FALSE (sigismember (&pending, SIGPIPE)) << "the signal was left pending";
    std::signal (SIGPIPE, previous);
}

TEST (CPipe, AnUnmadeHandleFailsItsFirstTransfer)
{
    // Constructing on -1 does not throw; the error comes with the first read or write.
    const CPipe none (-1);
    EXPECT_THROW (none.readInt(), CPipeException);
    EXPECT_THROW (none.writeString ("x"), CPipeException);
}

TEST (CPipe, TheWakeDescriptorEndsABlockedRead)
{
    LocalPipe pipe;
    const int wake = zunt::platform::createWakeDescriptor();
    ASSERT_GE (wake, 0);

    std::thread waker ([wake] {
        std::this_thread::sleep_for (std::chrono::milliseconds (50));
        zunt::platform::signalWakeDescriptor (wake);
    });
    // Nothing is written and the write end stays open, so only the wake descriptor can end this
    // read. The 50 ms pause gives the read time to block first.
    const CPipe reader (pipe.ends.readEnd, wake);
    EXPECT_THROW (reader.readString(), CPipeException);
    waker.join();

    // It stays signalled: every later transfer that waits on it fails at once.
    const CPipe writer (pipe.ends.writeEnd, wake);
    // This is 1,048,576 bytes with no reader, far more than a pipe normally buffers, so without
    // the wake signal the write would block.
    EXPECT_THROW (writer.writeString (std::string (1 << 20, 'x')), CPipeException);
    int fd = wake;
    closeDescriptor (fd);
}

TEST (PipePair, MakesTwoPipesWhoseEndsNoChildInheritsOnItsOwn)
{
    PipePair pair;
    EXPECT_EQ (pair.ourRead, -1);
    createPipePair (pair);

    for (const int fd : { pair.ourRead, pair.childWrite, pair.childRead, pair.ourWrite })
    {
        EXPECT_GT (fd, 2) << "must not collide with a child's standard handles";
        EXPECT_TRUE (isCloseOnExec (fd));
    }

    // Pipe 1 runs from the child to us, pipe 2 from us to the child.
    CPipe (pair.childWrite).writeString ("to us");
    EXPECT_EQ (CPipe (pair.ourRead).readString(), "to us");
    CPipe (pair.ourWrite).writeString ("to the child");
    EXPECT_EQ (CPipe (pair.childRead).readString(), "to the child");

    // After closing, each member is -1 again, so a stale number cannot reach a descriptor opened
    // later.
    closePipePair (pair);
    EXPECT_EQ (pair.ourRead, -1);
    EXPECT_EQ (pair.childWrite, -1);
    EXPECT_EQ (pair.childRead, -1);
    EXPECT_EQ (pair.ourWrite, -1);
}
