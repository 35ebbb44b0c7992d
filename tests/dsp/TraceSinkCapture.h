#pragma once

// Holds the trace printer off for one scope and hands the test every line queued meanwhile.

#include "framework/TraceSink.h"

#include <string>
#include <vector>

namespace testsupport
{
class TraceSinkCapture
{
public:
    TraceSinkCapture()
    {
        DSPLib::TraceSink::instance().setPrinterPaused (true);
        take();
    }
    ~TraceSinkCapture() { DSPLib::TraceSink::instance().setPrinterPaused (false); }

    TraceSinkCapture (const TraceSinkCapture&) = delete;
    TraceSinkCapture& operator= (const TraceSinkCapture&) = delete;

    /** Every line queued since the last take, in order. */
    std::vector<std::string> take()
    {
        std::vector<std::string> lines;
        DSPLib::TraceSink::instance().drain ([&] (const std::string& line) { lines.push_back (line); });
        return lines;
    }
};
} // namespace testsupport
