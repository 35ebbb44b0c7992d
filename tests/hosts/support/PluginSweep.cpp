/*
 * Drives a HostedPlugin through a whole input signal and measures what comes out. The two render
 * functions cut the input into consecutive blocks and pass pointers into the full-length buffers,
 * so output sample i always belongs to input sample i. The plain one follows a size list; the
 * automated one draws sizes and parameter values from a seed and files each block's thread
 * activity under one of three records. The measuring functions then work on the finished buffers.
 */
#include "PluginSweep.h"

#include "TestSignals.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <random>

namespace hostsupport
{
Stereo guitarInput (double rate, size_t length)
{
    // An A string on the left, a D string on the right, so a swapped or copied side shows.
    return { testsupport::pluckedNote (110.0, rate, int (length), 0.5),
             testsupport::pluckedNote (146.83, rate, int (length), 0.5) };
}

// For a non-empty input the list needs at least one positive size, or the loop would never
// advance.
Stereo render (HostedPlugin& plugin, const Stereo& input, const std::vector<int>& blockSizes)
{
    Stereo output { std::vector<float> (input.size(), 0.0f), std::vector<float> (input.size(), 0.0f) };
    size_t start = 0;
    auto size = blockSizes.begin();
    while (start < input.size())
    {
        // The last block is cut to what is left: 1000 samples at size 512 run as 512 and 488.
        const auto n = std::min (size_t (*size), input.size() - start);
        const float* in[] { input.left.data() + start, input.right.data() + start };
        float* out[] { output.left.data() + start, output.right.data() + start };
        plugin.process (in, out, int (n));
        start += n;
        if (++size == blockSizes.end())
            size = blockSizes.begin();
    }
    return output;
}

std::vector<int> randomBlockSizes (uint32_t seed, int count)
{
    std::mt19937 generator (seed);
    // A uniform draw of the logarithm makes each doubling of size equally likely: a draw of 4.0
    // gives e^4 = 54.6, cut to 54.
    std::uniform_real_distribution<double> logSize (0.0, std::log (double (kMaxBlock)));
    std::vector<int> sizes { 0, 1 };
    while (int (sizes.size()) < count)
        sizes.push_back (std::min (kMaxBlock, int (std::exp (logSize (generator)))));
    // A few more empty blocks, among the others.
    for (int i = 0; i < count / 50; ++i)
        sizes[size_t (2 + generator() % uint32_t (count - 2))] = 0;
    // The shuffle comes last because the extra empty blocks are written from index 2 on, which
    // keeps the guaranteed 0 and 1 at the front intact.
    std::shuffle (sizes.begin(), sizes.end(), generator);
    return sizes;
}

size_t totalLength (const std::vector<int>& blockSizes)
{
    size_t total = 0;
    for (int n : blockSizes)
        total += size_t (n);
    return total;
}

// b must be at least as long as a. A NaN difference loses the comparison in std::max and is passed
// over, so NaN samples are for findFaults to report.
float maxDifference (const Stereo& a, const Stereo& b)
{
    float largest = 0.0f;
    for (size_t i = 0; i < a.size(); ++i)
        largest = std::max ({ largest, std::fabs (a.left[i] - b.left[i]), std::fabs (a.right[i] - b.right[i]) });
    return largest;
}

SampleFaults findFaults (const Stereo& s)
{
    SampleFaults faults;
    for (const auto* channel : { &s.left, &s.right })
        for (float v : *channel)
        {
            if (! std::isfinite (v))
                ++faults.nonFinite;
            else if (v != 0.0f && std::fabs (v) < FLT_MIN)
                ++faults.subnormal;
        }
    return faults;
}

double rms (const Stereo& s)
{
    const double l = testsupport::rms (s.left), r = testsupport::rms (s.right);
    // Averages the powers, not the levels: 0.3 and 0.4 give sqrt(0.125) = 0.354.
    return std::sqrt (0.5 * (l * l + r * r));
}

AutomatedRender renderWithAutomation (HostedPlugin& plugin, const Stereo& input, uint32_t seed)
{
    constexpr size_t kAutomationStep = 32;
    std::mt19937 generator (seed);
    std::uniform_real_distribution<float> value (0.0f, 1.0f);
    std::uniform_int_distribution<int> blockSize (0, int (kAutomationStep));

    AutomatedRender result { { std::vector<float> (input.size(), 0.0f), std::vector<float> (input.size(), 0.0f) }, {}, {} };
    // The first automation step is the warm-up: an empty block, a one-sample block and the rest,
    // so that lazily made buffers of the host's and the wrapper's JUCE exist before the watch.
    ThreadActivity warmUp;
    const std::vector<size_t> warmUpBlocks { 0, 1, kAutomationStep - 1 };
    size_t start = 0, block = 0;
    while (start < input.size())
    {
        // An empty block does not move start, so one drawn at a step border is followed by another
        // block that sets the parameters again.
        const bool changes = start % kAutomationStep == 0;
        const bool warming = start < kAutomationStep;
        ThreadActivity& record = warming ? warmUp : changes ? result.changeBlocks : result.plainBlocks;
        const size_t toStep = kAutomationStep - start % kAutomationStep;
        // The three warm-up sizes add up to one step, so block stays within the list.
        const size_t wanted = warming ? warmUpBlocks[block++] : size_t (blockSize (generator));
        // Cutting at the step keeps changes on multiples of 32: at start 40 a drawn 30 becomes 24,
        // and the next block begins at 64.
        const auto n = std::min ({ wanted, toStep, input.size() - start });
        const float* in[] { input.left.data() + start, input.right.data() + start };
        float* out[] { result.output.left.data() + start, result.output.right.data() + start };
        {
            // The inner scope ends the watch right after process, so only the parameter changes
            // and the block itself are recorded.
            const AudioThreadWatch watch (record);
            if (changes)
                for (int p = 0; p < kNumHostParameters; ++p)
                    plugin.setParameter (p, value (generator));
            plugin.process (in, out, int (n));
        }
        start += n;
    }
    return result;
}
} // namespace hostsupport
