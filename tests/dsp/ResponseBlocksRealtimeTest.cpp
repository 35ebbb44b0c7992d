#include "AllocationCounter.h"
#include "SampleRateScope.h"
#include "TestSignals.h"

#include "framework/MultiChannelFx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace DSPLib;

// The cabinet blocks, the IR loader, tone matching and the FIR combiner take every parameter
// write the way a host sends it, possibly from its audio thread: for every index (and two past
// the last) and every value below, setParameter and the blocks after it allocate nothing, the
// value is stored as the table holds it, and the output stays finite.
namespace
{
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Codes that select cabinets and filter chains, the whole tone-matching command sequence (so the
// curve is designed and applied inside the walk), and values no table admits.
const std::vector<float> kValues { 0.0f, 0.001f, 0.015f, 0.017f, 0.1f, 0.101f, 0.2f, 0.201f, 0.202f, 0.3f, 0.4f,
                                   0.5f, 1.0f, -1.0f, 2.0f, kNaN, kInf, -kInf, 1.0e30f, -1.0e30f };

class ResponseBlockWrites : public ::testing::TestWithParam<std::string>
{
};
} // namespace

TEST_P (ResponseBlockWrites, NeverAllocateAndStoreWhatTheTableHolds)
{
    testsupport::SampleRateScope rate { 48000.0f };
    MultiChannelFx fx (GetParam());
    fx.setNumChannels (2);
    fx.powerOn (true);

    constexpr int kMaxBlock = 64;
    std::vector<float> left = testsupport::noise (kMaxBlock, 1), right = testsupport::noise (kMaxBlock, 2);
    std::vector<float> outLeft (kMaxBlock), outRight (kMaxBlock);
    float* in[2] = { left.data(), right.data() };
    float* out[2] = { outLeft.data(), outRight.data() };
    bool finite = true;
    const auto process = [&] {
        for (int n : { kMaxBlock, 7, 1 })
        {
            ProcessBlock block { 2, n, in, out, in };
            fx.process (block);
            finite = finite && std::all_of (outLeft.begin(), outLeft.begin() + n, [] (float v) { return std::isfinite (v); })
                     && std::all_of (outRight.begin(), outRight.begin() + n, [] (float v) { return std::isfinite (v); });
        }
    };
    process(); // the power switch's fades, so the walk hears processed blocks

    const int32_t count = fx.getNumParameters();
    for (int32_t index = 0; index < count + 2; ++index)
    {
        for (float value : kValues)
        {
            SCOPED_TRACE (testing::Message() << "index " << index << " = " << value);
            const float before = fx.getParameter (index);
            long allocations = 0;
            {
                testsupport::AllocationCounter counter;
                fx.setParameter (index, value);
                process();
                allocations = counter.count();
            }
            EXPECT_EQ (allocations, 0);
            EXPECT_TRUE (finite);
            if (index >= count)
                continue;
            const float stored = fx.getParameter (index);
            if (std::isnan (value))
            {
                EXPECT_EQ (stored, before); // refused
            }
            else if (value >= 0.0f && value <= 1.0f)
            {
                EXPECT_EQ (stored, value); // every row admits 0 … 1
            }
            else
            {
                // Held to the row's range: a knob's 0 … 1, or any finite value of a stored-only slot.
                EXPECT_TRUE (std::isfinite (stored));
                if (std::isfinite (value))
                {
                    EXPECT_TRUE (stored == value || (stored >= 0.0f && stored <= 1.0f)) << stored;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Ids, ResponseBlockWrites,
                          ::testing::Values ("zunt.cab", "zunt.CabAMCombine", "zunt.IRLoader", "zunt.toneMatching",
                                             "zunt.combineFIR"),
                          [] (const auto& info) {
                              std::string name;
                              for (char c : info.param)
                                  name += std::isalnum (static_cast<unsigned char> (c)) ? c : '_';
                              return name;
                          });
