/*
 * Pins a taper that turns a knob position into a target gain through a polynomial picked by type,
 * and a running gain that closes in on that target sample by sample. The type is set first and the
 * value second, because the target is worked out when the value arrives; processing then moves the
 * current gain.
 */
#include "framework/KnobTaper.h"

#include "TestSignals.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace DSPLib;

TEST (KnobTaper, TargetGainByType)
{
    struct Row
    {
        int32_t type;
        float x;
        float expected;
        float tolerance;
    };
    // A tolerance of 0 asks for the exact float. The rows spell out the powers of x, so at 0.5 the
    // factors are 0.5, 0.25, 0.125 and 0.0625.
    const Row rows[] = {
        { 1, 1.0f, 0.97430f, 5e-6f },
        // The formulas give 0.999823 and 1.000899 at x = 1.
        { 4, 1.0f, 0.99982f, 5e-6f },
        { 5, 1.0f, 1.00090f, 5e-6f },
        { 6, 1.0f, 1.0f, 0.0f },
        { 6, 0.5f, 0.5f, 0.0f },
        { 0, 1.0f, 0.99881f, 5e-6f },
        { 1, 0.5f, float (0.104723672082216 * 0.5 + 0.015714188195984 * 0.25 - 0.250596548961738 * 0.125 + 1.10445688471751 * 0.0625), 0.0f },
        { 4, 0.25f, float (4.21980554357958 * 0.25 - 7.55416888963009 * 0.0625 + 6.50488331731685 * 0.015625 - 2.17069664375595 * 0.00390625), 0.0f },
        { 5, 0.75f, float (2.11527060954362 * 0.75 - 1.83435992861297 * 0.5625 + 0.941062816522106 * 0.421875 - 0.221074510317038 * 0.31640625), 0.0f },
        { 0, 0.5f, 0.37623838f * 0.5f + 0.31467932f * 0.25f + 0.16335705f * 0.125f + 0.1445363f * 0.0625f, 0.0f },
        { 1, 0.0f, 0.0f, 0.0f },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE (testing::Message() << "type " << row.type << " at " << row.x);
        KnobTaper taper;
        taper.setType (row.type);
        taper.setValue (row.x);
        EXPECT_NEAR (taper.target, row.expected, row.tolerance);
    }
}

TEST (KnobTaper, UnlistedTypesUseTheDefaultTaper)
{
    for (int32_t type : { 0, 2, 3, 7, -1 })
        for (float x : { 0.1f, 0.5f, 0.9f })
            EXPECT_EQ (KnobTaper::gainFor (type, x), KnobTaper::defaultLaw (x)) << type << " " << x;
}

TEST (KnobTaper, NewTypeTakesEffectAtTheNextValue)
{
    KnobTaper taper;
    taper.setValue (0.5f);
    const float defaultTarget = taper.target;
    // Type 6 passes x through unchanged, so the switch shows as exactly 0.5 once the value is
    // written again.
    taper.setType (6);
    EXPECT_EQ (taper.target, defaultTarget);
    taper.setValue (0.5f);
    EXPECT_EQ (taper.target, 0.5f);
}

TEST (KnobTaper, GainFadesInTowardsTheTarget)
{
    KnobTaper taper;
    taper.setValue (1.0f);
    const auto ones = testsupport::constant (3000, 1.0f);
    std::vector<float> y (ones.size());
    // With ones going in, the output is the gain itself. The two calls check that it carries over:
    // sample 1 is already 0.99881 · 0.002.
    taper.process (ones.data(), y.data(), 1000);
    taper.process (ones.data() + 1000, y.data() + 1000, 2000);
    // 0.99881 · (1 − 0.998^n), within what the float recursion adds up: 0.002f + 0.998f is
    // 1 + 1.3e-5, and each step rounds.
    for (size_t n : { size_t (1), size_t (10), size_t (500), size_t (3000) })
        EXPECT_NEAR (y[n - 1], 0.99881 * (1.0 - std::pow (0.998, double (n))), 4e-5) << n;

    // In place, the gain keeps going from where it was.
    std::vector<float> x (10, 2.0f);
    taper.process (x.data(), x.data(), uint32_t (x.size()));
    // The last sample uses the gain after its own step, so it matches the value left in current.
    EXPECT_NEAR (x.back(), 2.0f * taper.current, 1e-7);

    taper.reset();
    EXPECT_EQ (taper.target, 0.0f);
    EXPECT_EQ (taper.current, 0.0f);
    EXPECT_EQ (taper.type, 0);
}
