#pragma once

#include "BoundedQueue.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdint>
#include <functional>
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
    /** The same into text (size bytes, always terminated), without allocating; returns the length
        written. What the printer thread uses, so that printing neither allocates nor locks. */
    static size_t formatInto (const Line& line, char* text, size_t size);

private:
    TraceSink() = default;

    /** The printer thread's drain: formats every queued line into a fixed buffer and writes it to
        out, without touching the heap. */
    size_t print (std::FILE* out);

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

    BoundedQueue<Line, 1024> queue;
    /** The printer thread's drain: every queued line to standard output, with neither an
        allocation nor a lock, since tests count both while it runs; a busy turn is skipped. */
    void printQueued();

    std::atomic_flag consuming = ATOMIC_FLAG_INIT; // drains take turns: the queue has one consumer
    std::atomic<uint64_t> dropped { 0 };
    std::atomic<bool> printerPaused { false };
};
} // namespace DSPLib
