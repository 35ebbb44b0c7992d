// The printer thread's formatting: the same text as drain gives, into a fixed buffer, without an
// allocation (tests that count allocations on the audio thread run while the printer prints).

#include "AllocationCounter.h"

#include "framework/TraceSink.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace DSPLib;

TEST (TraceSinkPrinting, FormatsIntoAFixedBufferWithoutAllocating)
{
    struct Case
    {
        const char* format;
        int i;
        double d;
    };
    const Case cases[] = {
        { "fxBigMuff::setParameter, idx:%d, value:%f\n", 2, 0.6 }, { "%5d|%-8.3f|", -12, 3.14159 },
        { "%x %g", 255, 1e-7 },                                  { "%i%%, %lf %q", 42, 0.1 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE (c.format);
        TraceSink::Line line;
        line.format = c.format;
        line.count = 2;
        line.arguments[0].asInteger = c.i;
        line.arguments[1].integer = false;
        line.arguments[1].asFloat = c.d;
        const std::string expected = TraceSink::format (line);

        char text[256];
        testsupport::AllocationCounter allocations;
        const size_t length = TraceSink::formatInto (line, text, sizeof (text));
        EXPECT_EQ (allocations.count(), 0);
        EXPECT_EQ (std::string (text, length), expected);

        char shortText[8];
        const size_t cut = TraceSink::formatInto (line, shortText, sizeof (shortText));
        EXPECT_EQ (cut, std::min (expected.size(), sizeof (shortText) - 1));
        EXPECT_EQ (std::string (shortText), expected.substr (0, cut)) << "cut short, still terminated";
    }
}
