/*
 * Checks that a scoped guard makes the current thread treat subnormal floats as zero, that nested
 * guards restore the mode they found, and that a serial group applies the same mode around its
 * children and then gives it back. The fixture first proves that the thread starts without
 * flushing, so a zero seen later must come from the guard or the group.
 */
#include "EngineTestSupport.h"

#include "SerialAudioProcessorGroup.h"

#include "framework/FlushDenormals.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

using DSPLib::ScopedFlushDenormals;
using enginetest::TestBlock;

namespace
{
// Volatile, so that the products are computed at run time in the thread's current mode.
volatile float subnormal = FLT_MIN / 4.0f;
volatile float one = 1.0f;
volatile float quarter = 0.25f;

bool isSubnormal (float x) { return std::fpclassify (x) == FP_SUBNORMAL; }

/** Multiplies its input by one: it passes subnormals through unless the thread flushes them. */
struct TimesOne : qm::audioprocessor::AudioProcessor
{
    bool process (qm::audioprocessor::AudioBuffers& b) override
    {
        for (int c = 0; c < b.numChannels; ++c)
            for (int i = 0; i < b.inputs[c].getSize(); ++i)
                b.outputs[c][i] = b.inputs[c][i] * one;
        return true;
    }
};

class FlushDenormalsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp, and the test body is then not run, so the checks below
        // need no test for support of their own.
        if (! ScopedFlushDenormals::isSupported)
            GTEST_SKIP() << "no flush-to-zero mode on this processor";
        ASSERT_FALSE (ScopedFlushDenormals::isFlushing()) << "threads start without flushing";
        ASSERT_TRUE (isSubnormal (subnormal * one));
    }
};
} // namespace

TEST_F (FlushDenormalsTest, SubnormalsAreZeroInsideTheScopeAndBackAfterIt)
{
    {
        const ScopedFlushDenormals flush;
        EXPECT_TRUE (ScopedFlushDenormals::isFlushing());
        EXPECT_EQ (subnormal * one, 0.0f) << "a subnormal input counts as zero";
        // Both operands are normal here and only the product, a quarter of FLT_MIN, is subnormal.
        // The check above needs inputs taken as zero, this one needs results flushed.
        EXPECT_EQ (FLT_MIN * quarter, 0.0f) << "a subnormal result is flushed";
        EXPECT_EQ (FLT_MIN * one, FLT_MIN) << "normal numbers are untouched";
        {
            const ScopedFlushDenormals inner;
            EXPECT_EQ (subnormal * one, 0.0f);
        }
        EXPECT_TRUE (ScopedFlushDenormals::isFlushing()) << "an inner guard leaves the outer one's mode";
        EXPECT_EQ (FLT_MIN * quarter, 0.0f);
    }
    EXPECT_FALSE (ScopedFlushDenormals::isFlushing());
    EXPECT_TRUE (isSubnormal (subnormal * one));
    EXPECT_TRUE (isSubnormal (FLT_MIN * quarter));
}

TEST_F (FlushDenormalsTest, EveryBlockThroughAGroupIsFlushedAndTheCallerKeepsItsMode)
{
    TimesOne node;
    qm::audioprocessor::SerialAudioProcessorGroup group;
    group.activate();
    group.insert (0, &node);
    TestBlock block (2, 8);
    block.fillInput (0, subnormal);
    block.fillInput (1, subnormal);

    node.process (block.buffers);
    EXPECT_TRUE (isSubnormal (block.output (0)[0])) << "the node alone keeps the subnormal";

    // The outputs still hold the subnormals of the direct call, so zeros below show that the group
    // wrote them anew.
    ASSERT_TRUE (group.process (block.buffers));
    EXPECT_TRUE (block.outputIsAll (0, 0.0f));
    EXPECT_TRUE (block.outputIsAll (1, 0.0f));
    EXPECT_FALSE (ScopedFlushDenormals::isFlushing()) << "the audio callback's own mode is given back";
}
