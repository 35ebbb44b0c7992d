#include "TraceSink.h"

#include <algorithm>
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

    /** A fixed text buffer that formatting appends to, so that printing needs no heap: the
        printer thread runs beside audio-thread code that the tests watch for allocations. A line
        longer than the buffer is cut. */
    struct LineBuffer
    {
        char text[1024];
        size_t length = 0;

        void append (const char* from, size_t n)
        {
            n = std::min (n, sizeof (text) - 1 - length);
            std::memcpy (text + length, from, n);
            length += n;
            text[length] = '\0';
        }
        void append (char c) { append (&c, 1); }
    };

    /** One conversion, "%-8.3lf" and the like, formatted with its argument in the type the
        conversion expects. */
    void appendConversion (LineBuffer& out, const char* spec, size_t specLength, char conversion,
                           const TraceSink::Argument& argument)
    {
        // The conversion without its length modifiers; integers then take "ll".
        char plain[64];
        size_t n = 0;
        for (size_t i = 0; i < specLength && n < sizeof (plain) - 4; ++i)
            if (std::strchr (kLengthModifiers, spec[i]) == nullptr)
                plain[n++] = spec[i];
        char buffer[128];
        int length = 0;
        if (std::strchr (kFloatConversions, conversion) != nullptr)
        {
            plain[n] = '\0';
            const double value = argument.integer ? double (argument.asInteger) : argument.asFloat;
            length = std::snprintf (buffer, sizeof (buffer), plain, value);
        }
        else
        {
            const long long value = argument.integer ? argument.asInteger : static_cast<long long> (argument.asFloat);
            if (conversion == 'c')
            {
                plain[n] = '\0';
                length = std::snprintf (buffer, sizeof (buffer), plain, int (value));
            }
            else
            {
                plain[n - 1] = 'l';
                plain[n] = 'l';
                plain[n + 1] = conversion;
                plain[n + 2] = '\0';
                length = std::snprintf (buffer, sizeof (buffer), plain, value);
            }
        }
        if (length > 0)
            out.append (buffer, size_t (std::min<int> (length, int (sizeof (buffer)) - 1)));
    }

    void formatLine (const TraceSink::Line& line, LineBuffer& text)
    {
        text.length = 0;
        text.text[0] = '\0';
        if (line.format == nullptr)
            return;
        int next = 0;
        for (const char* p = line.format; *p != '\0'; ++p)
        {
            if (*p != '%')
            {
                text.append (*p);
                continue;
            }
            if (p[1] == '%')
            {
                text.append ('%');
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
            if (! known || next >= line.count)
            {
                text.append (start, size_t (p - start + 1)); // shown as written rather than guessed
                continue;
            }
            appendConversion (text, start, size_t (p - start + 1), conversion, line.arguments[size_t (next++)]);
        }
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
    LineBuffer text;
    formatLine (line, text);
    return std::string (text.text, text.length);
}

size_t TraceSink::print (std::FILE* out)
{
    std::lock_guard<std::mutex> lock (consumer);
    size_t lines = 0;
    Line line;
    LineBuffer text;
    while (queue.pop (line))
    {
        formatLine (line, text);
        std::fwrite (text.text, 1, text.length, out);
        ++lines;
    }
    return lines;
}

size_t TraceSink::drain (const std::function<void (const std::string&)>& out)
{
    std::lock_guard<std::mutex> lock (consumer);
    size_t lines = 0;
    Line line;
    while (queue.pop (line))
    {
        out (format (line));
        ++lines;
    }
    return lines;
}

void TraceSink::startPrinting()
{
    static std::once_flag started;
    std::call_once (started, [this] {
        std::thread ([this] {
            for (;;)
            {
                std::this_thread::sleep_for (std::chrono::milliseconds (20));
                if (! printerPaused.load (std::memory_order_relaxed) && print (stdout) > 0)
                    std::fflush (stdout);
            }
        }).detach();
    });
}
} // namespace DSPLib
