#pragma once

#include "BoundedQueue.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <type_traits>

namespace DSPLib
{
/** The trace lines some effects print to standard output (a setter's "Class::setParameter, idx:%d,
    value:%f\n" and the like). Effects are driven from the audio thread too, where printing would
    block, so a line is queued with its arguments unformatted and formatted later, off the audio
    thread, by drain or by the printer thread.

    Formats are string literals whose conversions take int-like (%d %i %u %x %c %ld...) or floating
    (%f %g %e...) arguments, at most kMaxArguments; %s is not supported (the text might not outlive
    the call). A full queue drops the line and counts it. */
class TraceSink
{
public:
    static constexpr int kMaxArguments = 4;

    /** The process's one sink. */
    static TraceSink& instance();

    /** Any thread, lock-free, allocation-free: queues one line. */
    template <typename... Args>
    void write (const char* format, Args... args)
    {
        static_assert (sizeof...(Args) <= kMaxArguments, "a trace line takes at most four arguments");
        static_assert ((std::is_arithmetic_v<Args> && ...), "trace arguments are numbers");
        Line line;
        line.format = format;
        line.count = int (sizeof...(Args));
        int i = 0;
        ((line.arguments[size_t (i++)] = argumentOf (args)), ...);
        push (line);
    }

    /** Control thread: formats every queued line in order and hands each to out. One drain runs at a
        time. Returns the number of lines. */
    size_t drain (const std::function<void (const std::string&)>& out);

    /** Control thread: starts (once per process) a background thread that drains to standard output
        every 20 ms. Effects that trace call it from their constructor. */
    void startPrinting();

    /** Any thread: while paused the printer thread leaves the queue alone, so a test can drain
        every line itself. */
    void setPrinterPaused (bool paused) { printerPaused.store (paused, std::memory_order_relaxed); }

    /** Any thread: lines lost to a full queue since the start. */
    uint64_t droppedLines() const { return dropped.load (std::memory_order_relaxed); }

    struct Argument
    {
        bool integer = true;
        long long asInteger = 0;
        double asFloat = 0.0;
    };
    struct Line
    {
        const char* format = nullptr;
        int count = 0;
        std::array<Argument, kMaxArguments> arguments {};
    };
    /** Formats one line now (what drain does with each). */
    static std::string format (const Line& line);

private:
    /** Room for the longest usual line, so that draining formats without allocating. */
    TraceSink() { scratch.reserve (1024); }

    template <typename T>
    static Argument argumentOf (T value)
    {
        Argument argument;
        if constexpr (std::is_floating_point_v<T>)
        {
            argument.integer = false;
            argument.asFloat = double (value);
        }
        else
        {
            argument.asInteger = static_cast<long long> (value);
        }
        return argument;
    }

    void push (const Line& line);
    /** Formats line into text (cleared first), reusing its storage. */
    static void formatInto (const Line& line, std::string& text);

    BoundedQueue<Line, 1024> queue;
    std::mutex consumer; // drains take turns: the queue has one consumer
    std::string scratch; // the line being drained, under consumer
    std::atomic<uint64_t> dropped { 0 };
    std::atomic<bool> printerPaused { false };
};
} // namespace DSPLib
