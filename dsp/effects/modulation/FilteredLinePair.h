#pragma once

#include "ChorusTapLine.h"
#include "ModulationBlock.h"
#include "StereoImage.h"
#include "framework/FiltBiQuad.h"
#include "framework/ProcessBlock.h"

#include <array>

namespace DSPLib
{
/** Two chorus lines (A on input 0, B on input 1) whose wet sums each pass two filters in series
    before the stereo image; a one-channel block runs line A alone into the mono mix. The owner
    designs the filters and sets the lines. Audio thread for process and the clears. */
class FilteredLinePair
{
public:
    struct Line
    {
        ChorusTapLine taps;
        FiltBiQuad first;
        FiltBiQuad second;
        std::array<float, kModulationChunk> wet {};
    };

    /** Reads input 0 (and 1), writes output 0 (and 1) of part. */
    void process (const ProcessBlock& part, const StereoImage& image, float sampleRate);

    /** Zeroes both lines and their write positions. */
    void clearLines();
    /** Zeroes both lines' samples and the four filter states. */
    void reset();

    Line& operator[] (size_t line) { return lines[line & 1]; }
    const Line& operator[] (size_t line) const { return lines[line & 1]; }

private:
    /** One piece of line's wet sum, filtered. */
    static void runLine (Line& line, const float* in, int32_t n, float sampleRate);

    std::array<Line, 2> lines;
};
} // namespace DSPLib
