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

    /** One conversion, "%-8.3lf" and the like, formatted with its argument in the type the
        conversion expects. */
    std::string formatConversion (const std::string& spec, char conversion, const TraceSink::Argument& argument)
    {
        char buffer[128];
        int length = 0;
        if (std::strchr (kFloatConversions, conversion) != nullptr)
        {
            const double value = argument.integer ? double (argument.asInteger) : argument.asFloat;
            // The length modifier of a floating conversion ("%lf") is dropped: double is what it takes.
            std::string plain;
            for (char c : spec)
                if (std::strchr (kLengthModifiers, c) == nullptr)
                    plain += c;
            length = std::snprintf (buffer, sizeof (buffer), plain.c_str(), value);
        }
        else
        {
            const long long value = argument.integer ? argument.asInteger : static_cast<long long> (argument.asFloat);
            std::string wide;
            for (char c : spec)
                if (std::strchr (kLengthModifiers, c) == nullptr)
                    wide += c;
            if (conversion == 'c')
                length = std::snprintf (buffer, sizeof (buffer), wide.c_str(), int (value));
            else
            {
                wide.insert (wide.size() - 1, "ll");
                length = std::snprintf (buffer, sizeof (buffer), wide.c_str(), value);
            }
        }
        if (length < 0)
            return {};
        return std::string (buffer, size_t (std::min<int> (length, int (sizeof (buffer)) - 1)));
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
    std::string text;
    formatInto (line, text);
    return text;
}

void TraceSink::formatInto (const Line& line, std::string& text)
{
    text.clear();
    if (line.format == nullptr)
        return;
    int next = 0;
    for (const char* p = line.format; *p != '\0'; ++p)
    {
        if (*p != '%')
        {
            text += *p;
            continue;
        }
        if (p[1] == '%')
        {
            text += '%';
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
        text += formatConversion (std::string (start, size_t (p - start + 1)), conversion, line.arguments[size_t (next++)]);
    }
}

size_t TraceSink::drain (const std::function<void (const std::string&)>& out)
{
    std::lock_guard<std::mutex> lock (consumer);
    size_t lines = 0;
    Line line;
    while (queue.pop (line))
    {
        formatInto (line, scratch);
        out (scratch);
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
                if (! printerPaused.load (std::memory_order_relaxed)
                    && drain ([] (const std::string& text) { std::fputs (text.c_str(), stdout); }) > 0)
                    std::fflush (stdout);
            }
        }).detach();
    });
}
} // namespace DSPLib
