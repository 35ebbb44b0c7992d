#include "TraceSink.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

namespace DSPLib
{
namespace
{
    constexpr const char* kLengthModifiers = "hlLqjzt";
    constexpr const char* kIntegerConversions = "diouxXc";
    constexpr const char* kFloatConversions = "fFeEgGaA";

    /** Appends to a fixed buffer, dropping what does not fit; the text stays terminated. */
    struct Writer
    {
        char* text;
        size_t size;
        size_t length = 0;

        void append (const char* from, size_t count)
        {
            const size_t room = size - 1 - length;
            const size_t taken = count < room ? count : room;
            std::memcpy (text + length, from, taken);
            length += taken;
            text[length] = '\0';
        }
    };

    /** One conversion, "%-8.3lf" and the like (count characters from conversionText), formatted with its
        argument in the type the conversion expects. */
    void appendConversion (Writer& out, const char* conversionText, size_t count, char conversion, const TraceSink::Argument& argument)
    {
        // The conversion without its length modifiers, room left for "ll".
        char plain[64];
        size_t length = 0;
        for (size_t i = 0; i < count && length + 3 < sizeof (plain); ++i)
            if (std::strchr (kLengthModifiers, conversionText[i]) == nullptr)
                plain[length++] = conversionText[i];
        plain[length] = '\0';

        char buffer[128];
        int written = 0;
        if (std::strchr (kFloatConversions, conversion) != nullptr)
        {
            // The length modifier of a floating conversion ("%lf") is dropped: double is what it takes.
            const double value = argument.integer ? double (argument.asInteger) : argument.asFloat;
            written = std::snprintf (buffer, sizeof (buffer), plain, value);
        }
        else
        {
            const long long value = argument.integer ? argument.asInteger : static_cast<long long> (argument.asFloat);
            if (conversion == 'c')
                written = std::snprintf (buffer, sizeof (buffer), plain, int (value));
            else
            {
                // "%5d" becomes "%5lld": the conversion moves two places on behind "ll".
                plain[length + 1] = plain[length - 1];
                plain[length - 1] = 'l';
                plain[length] = 'l';
                plain[length + 2] = '\0';
                written = std::snprintf (buffer, sizeof (buffer), plain, value);
            }
        }
        if (written > 0)
            out.append (buffer, std::min (size_t (written), sizeof (buffer) - 1));
    }
} // namespace

TraceSink& TraceSink::instance()
{
    // Never destroyed: the printer thread may still drain while the process exits.
    static TraceSink* const sink = new TraceSink();
    return *sink;
}

void TraceSink::push (const Line& line)
{
    if (! queue.push (line))
        dropped.fetch_add (1, std::memory_order_relaxed);
}

std::string TraceSink::format (const Line& line)
{
    char text[2048];
    const size_t length = formatInto (line, text, sizeof (text));
    return std::string (text, length);
}

size_t TraceSink::formatInto (const Line& line, char* text, size_t size)
{
    if (size == 0)
        return 0;
    Writer out { text, size };
    text[0] = '\0';
    if (line.format == nullptr)
        return 0;
    int next = 0;
    for (const char* p = line.format; *p != '\0'; ++p)
    {
        if (*p != '%')
        {
            out.append (p, 1);
            continue;
        }
        if (p[1] == '%')
        {
            out.append ("%", 1);
            ++p;
            continue;
        }
        const char* start = p++;
        while (*p != '\0' && std::strchr ("-+ #0123456789.", *p) != nullptr)
            ++p;
        while (*p != '\0' && std::strchr (kLengthModifiers, *p) != nullptr)
            ++p;
        if (*p == '\0')
            break;
        const char conversion = *p;
        const bool known = std::strchr (kIntegerConversions, conversion) != nullptr
                           || std::strchr (kFloatConversions, conversion) != nullptr;
        const size_t count = size_t (p - start + 1);
        if (! known || next >= line.count)
        {
            out.append (start, count); // shown as written rather than guessed
            continue;
        }
        appendConversion (out, start, count, conversion, line.arguments[size_t (next++)]);
    }
    return out.length;
}

namespace
{
    /** Holds the queue's one consumer: a drain waits its turn, the printer skips a busy tick. */
    struct ConsumerTurn
    {
        std::atomic_flag& flag;
        const bool held;
        ConsumerTurn (std::atomic_flag& f, bool wait) : flag (f), held (take (f, wait)) {}
        ~ConsumerTurn()
        {
            if (held)
                flag.clear (std::memory_order_release);
        }
        static bool take (std::atomic_flag& f, bool wait)
        {
            while (f.test_and_set (std::memory_order_acquire))
            {
                if (! wait)
                    return false;
                std::this_thread::yield();
            }
            return true;
        }
    };
} // namespace

size_t TraceSink::drain (const std::function<void (const std::string&)>& out)
{
    ConsumerTurn turn (consuming, true);
    size_t lines = 0;
    Line line;
    while (queue.pop (line))
    {
        out (format (line));
        ++lines;
    }
    return lines;
}

void TraceSink::printQueued()
{
    // No allocation and no mutex here: tests that count either on the audio thread run while
    // this thread prints.
    ConsumerTurn turn (consuming, false);
    if (! turn.held)
        return;
    char text[2048];
    bool printed = false;
    Line line;
    while (queue.pop (line))
    {
        const size_t length = formatInto (line, text, sizeof (text));
        std::fwrite (text, 1, length, stdout);
        printed = true;
    }
    if (printed)
        std::fflush (stdout);
}

void TraceSink::startPrinting()
{
    static std::once_flag started;
    std::call_once (started, [this] {
        std::thread ([this] {
            for (;;)
            {
                std::this_thread::sleep_for (std::chrono::milliseconds (20));
                if (! printerPaused.load (std::memory_order_relaxed))
                    printQueued();
            }
        }).detach();
    });
}
} // namespace DSPLib
