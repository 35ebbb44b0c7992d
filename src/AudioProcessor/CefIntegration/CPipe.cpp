/*
 * Turns integers and texts into bytes on a pipe and back, with read and write as the points where
 * a failed transfer becomes a CPipeException. A failure may come partway through a message, so the
 * stream cannot be assumed to be in step after one.
 */
#include "CPipe.h"

#include "PosixPipe.h"

#include <cstring>

void CPipe::read (void* buffer, std::size_t count) const
{
    if (! zunt::platform::readFully (fd, buffer, count, wakeFd))
        throw CPipeException();
}

std::int32_t CPipe::readInt() const
{
    unsigned char bytes[4];
    read (bytes, sizeof (bytes));
    // Each byte is widened to unsigned before its shift, so a high top byte does not shift into a
    // sign bit: 2A 01 00 00 gives 0x12A, which is 298.
    const auto value = std::uint32_t (bytes[0]) | (std::uint32_t (bytes[1]) << 8) | (std::uint32_t (bytes[2]) << 16)
                       | (std::uint32_t (bytes[3]) << 24);
    return std::int32_t (value);
}

std::string CPipe::readString() const
{
    const std::int32_t count = readInt();
    if (count < 0 || count > kMaxTextBytes)
        throw CPipeException();

    // Short texts stay in the string's own storage; longer ones take one allocation.
    std::string text (std::size_t (count), '\0');
    if (count > 0)
        read (text.data(), text.size());
    text.resize (::strnlen (text.data(), text.size()));
    return text;
}

void CPipe::write (const void* buffer, std::size_t count) const
{
    if (! zunt::platform::writeFully (fd, buffer, count, wakeFd))
        throw CPipeException();
}

void CPipe::writeInt (std::int32_t value) const
{
    const auto bits = std::uint32_t (value);
    const unsigned char bytes[4] = { static_cast<unsigned char> (bits), static_cast<unsigned char> (bits >> 8),
                                     static_cast<unsigned char> (bits >> 16), static_cast<unsigned char> (bits >> 24) };
    write (bytes, sizeof (bytes));
}

void CPipe::writeBuffer (const void* bytes, std::size_t count) const
{
    if (count > std::size_t (kMaxTextBytes))
        throw CPipeException(); // the peer would refuse it and lose step
    // Count and bytes go out in two writes, so callers that share an end must hold their lock
    // across both.
    writeInt (std::int32_t (count));
    write (bytes, count);
}

void CPipe::writeString (const std::string& text) const
{
    writeBuffer (text.data(), text.size());
}
