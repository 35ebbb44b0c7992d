// Trace lines leave the calling thread unformatted and come out whole, in order, formatted as printf
// would have formatted them.

#include "AllocationCounter.h"

#include "framework/FxCommon.h"
#include "framework/TraceSink.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

using namespace DSPLib;

namespace
{
// Empties the queue and returns its lines, oldest first. Also called with the result ignored, to
// discard what earlier code queued.
std::vector<std::string> drainAll()
{
    std::vector<std::string> lines;
    TraceSink::instance().drain ([&] (const std::string& line) { lines.push_back (line); });
    return lines;
}

// The arguments are fixed as one int and then one double, so a format must consume them in that
// order. Text beyond 255 characters would be cut.
std::string printfReference (const char* format, int i, double d)
{
    char buffer[256];
    std::snprintf (buffer, sizeof (buffer), format, i, d);
    return buffer;
}

class TracingFx : public FxCommon
{
public:
    enum Parameter
    {
        kLevel,
        kTone,
        kNumParameters
    };
    static constexpr ParameterSpec kParameters[kNumParameters] { knob (0.5f, numberText (L"%1.1f", nullptr)),
                                                                 knob (0.0f, numberText (L"%1.1f", nullptr)) };

    // Defaults are stored before tracing is set up, which leaves 0.5 at index 0 for the test to
    // write again unchanged.
    explicit TracingFx (TraceWhen when) : FxCommon (kParameters)
    {
        applyDefaults();
        traceSetParameter ("TracingFx::setParameter, idx:%d, value:%f\n", when);
    }
};

struct TraceSinkTest : ::testing::Test
{
    // Pausing comes before draining; otherwise the printer could take lines the test is waiting
    // for.
    void SetUp() override
    {
        TraceSink::instance().setPrinterPaused (true);
        drainAll();
    }
    // The sink is one shared instance, so a pause left on would carry over into later tests.
    void TearDown() override { TraceSink::instance().setPrinterPaused (false); }
};
} // namespace

TEST_F (TraceSinkTest, FormatsEveryConversionAsPrintfWould)
{
    struct Case
    {
        const char* format;
        int i;
        double d;
    };
    const Case cases[] = {
        { "idx:%d, value:%f\n", 3, 0.25 },  { "%5d|%-8.3f|", -12, 3.14159 }, { "%x %g", 255, 1e-7 },
        { "%u and %e", 7, -2.5e10 },        { "%i%%, %lf", 42, 0.1 },        { "%03d:%.0f", 5, 99.5 },
    };
    for (const auto& c : cases)
    {
        TraceSink::instance().write (c.format, c.i, c.d);
        const auto lines = drainAll();
        ASSERT_EQ (lines.size(), 1u) << c.format;
        EXPECT_EQ (lines[0], printfReference (c.format, c.i, c.d)) << c.format;
    }
}

TEST_F (TraceSinkTest, MissingArgumentsAndUnknownConversionsAreShownAsWritten)
{
    TraceSink::instance().write ("a %d b %d c %s", 1);
    const auto lines = drainAll();
    ASSERT_EQ (lines.size(), 1u);
    // The only argument goes to the first %d. The second has none left and stays as text, as does
    // %s.
    EXPECT_EQ (lines[0], "a 1 b %d c %s");
}

TEST_F (TraceSinkTest, QueuesWithoutAllocatingAndCountsWhatAFullQueueDrops)
{
    // The drop counter keeps running across tests, so only the difference is compared.
    const uint64_t droppedBefore = TraceSink::instance().droppedLines();
    {
        // The inner scope ends the counting before drainAll, which does allocate for its strings.
        testsupport::AllocationCounter allocations;
        for (int i = 0; i < 1100; ++i)
            TraceSink::instance().write ("line %d\n", i);
        EXPECT_EQ (allocations.count(), 0);
    }
    const auto lines = drainAll();
    // The queue holds 1024 lines. When full it refuses new ones and keeps the old, so of 1100
    // writes the last 76 are lost.
    ASSERT_EQ (lines.size(), 1024u);
    EXPECT_EQ (lines.front(), "line 0\n");
    EXPECT_EQ (lines.back(), "line 1023\n");
    EXPECT_EQ (TraceSink::instance().droppedLines() - droppedBefore, 76u);
}

TEST_F (TraceSinkTest, LinesFromSeveralThreadsComeOutWholeAndInEachThreadsOrder)
{
    // 4 x 200 = 800 lines fit in the queue of 1024, so none may be dropped even though nothing
    // drains meanwhile.
    constexpr int kThreads = 4, kLines = 200;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
        writers.emplace_back ([t] {
            for (int i = 0; i < kLines; ++i)
                TraceSink::instance().write ("%d:%d\n", t, i);
        });
    for (auto& w : writers)
        w.join();
    // Holds the number expected next from each thread. Threads may interleave freely, but a lost,
    // repeated or swapped line breaks its own thread's count.
    std::vector<int> next (kThreads, 0);
    for (const auto& line : drainAll())
    {
        int t = -1, i = -1;
        ASSERT_EQ (std::sscanf (line.c_str(), "%d:%d\n", &t, &i), 2) << line;
        // The range is checked before t is used as an index.
        ASSERT_GE (t, 0);
        ASSERT_LT (t, kThreads);
        EXPECT_EQ (i, next[size_t (t)]++);
    }
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ (next[size_t (t)], kLines);
}

TEST_F (TraceSinkTest, TheSetterTraceComesFirstForAnyIndexOrOnlyOnChange)
{
    TracingFx everyCall (FxCommon::TraceWhen::everyCall);
    TracingFx onChange (FxCommon::TraceWhen::valueChanged);
    // Discards anything queued during construction.
    drainAll();

    for (auto* fx : { &everyCall, &onChange })
    {
        fx->setParameter (0, 0.5f); // the stored value
        fx->setParameter (1, 0.75f);
        fx->setParameter (9, 0.25f); // no such parameter: traced, then ignored
    }
    const auto lines = drainAll();
    // The first three lines come from everyCall, the last two from onChange, which stays silent
    // for index 0 because 0.5 was already stored. Index 9 is traced by both.
    const std::vector<std::string> expected {
        "TracingFx::setParameter, idx:0, value:0.500000\n", "TracingFx::setParameter, idx:1, value:0.750000\n",
        "TracingFx::setParameter, idx:9, value:0.250000\n", "TracingFx::setParameter, idx:1, value:0.750000\n",
        "TracingFx::setParameter, idx:9, value:0.250000\n",
    };
    EXPECT_EQ (lines, expected);
    EXPECT_FLOAT_EQ (everyCall.getParameter (1), 0.75f);
}
