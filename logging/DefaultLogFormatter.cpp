#include "DefaultLogFormatter.h"

#include "LogSourceName.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace
{
constexpr std::size_t bufferBytes = DefaultLogFormatter::maxMessageBytes + 1;

bool isContinuationByte (unsigned char c) { return (c & 0xC0) == 0x80; }

// Bytes in the UTF-8 sequence that a lead byte starts; 1 for anything else.
std::size_t sequenceLength (unsigned char lead)
{
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

// Length of text[0, length) without a trailing, incomplete UTF-8 sequence, so
// a cut message stays valid UTF-8 for the writers.
std::size_t withoutSplitCharacter (const char* text, std::size_t length)
{
    const auto* bytes = reinterpret_cast<const unsigned char*> (text);
    std::size_t start = length;

    // A sequence has at most three continuation bytes after its lead.
    while (start > 0 && length - start < 4 && isContinuationByte (bytes[start - 1]))
        --start;

    if (start == 0)
        return length;

    const std::size_t lead = start - 1;
    return length - lead < sequenceLength (bytes[lead]) ? lead : length;
}

// The message printed into a bounded buffer; a longer one is cut.
std::string messageText (const char* format, va_list args)
{
    char buffer[bufferBytes] = {};
    const int written = std::vsnprintf (buffer, sizeof (buffer), format, args);

    if (written < 0)
        return {};

    // The writers take NUL-terminated lines: a message holding a NUL (a "%c" of 0) ends there,
    // or the suffix after it would be lost and the line run into the next one.
    auto length = ::strnlen (buffer, std::min (static_cast<std::size_t> (written), DefaultLogFormatter::maxMessageBytes));

    if (static_cast<std::size_t> (written) > DefaultLogFormatter::maxMessageBytes && length == DefaultLogFormatter::maxMessageBytes)
        length = withoutSplitCharacter (buffer, DefaultLogFormatter::maxMessageBytes);

    return std::string (buffer, length);
}

std::string suffixText (const char* file, int line)
{
    char buffer[bufferBytes] = {};
    std::snprintf (buffer, sizeof (buffer), "\t[%s:%d]\n", sourceFileName (file), line);
    return buffer;
}

std::string hexText (std::uint64_t value)
{
    char buffer[24] = {};
    std::snprintf (buffer, sizeof (buffer), "%llx", static_cast<unsigned long long> (value));
    return buffer;
}
} // namespace

LogStamp LogStamp::now()
{
    return { DefaultLogFormatter::timeText (juce::Time::currentTimeMillis()),
             static_cast<std::uint64_t> (::getpid()),
             static_cast<std::uint64_t> (::gettid()) };
}

std::string DefaultLogFormatter::format (const char* file, int line, const char* format, va_list args)
{
    return formatLine (LogStamp::now(), file, line, format, args);
}

std::string DefaultLogFormatter::formatLine (const LogStamp& stamp, const char* file, int line, const char* format, va_list args)
{
    std::string text;
    text.reserve (64 + maxMessageBytes);
    text += '[';
    text += stamp.timeText;
    text += "][";
    text += hexText (stamp.processId);
    text += ':';
    text += hexText (stamp.threadId);
    text += "] ";
    text += messageText (format != nullptr ? format : "", args);
    text += suffixText (file, line);
    return text;
}

std::string DefaultLogFormatter::timeText (std::int64_t millisSinceEpoch)
{
    return juce::Time (millisSinceEpoch).toString (true, true, true, false).toStdString();
}
