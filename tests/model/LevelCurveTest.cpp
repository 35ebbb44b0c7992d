/*
 * Checks the piecewise linear mapping between decibels and knob position in both directions. Most
 * tests build a curve from the same eleven-point table and compare it with worked figures, with
 * its own points, or with a curve built from the same points in another order. The last one starts
 * from a default curve and replaces its points.
 */
#include "LevelCurve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace
{
// The level knobs' table (dB, position).
const std::vector<LevelCurve::Point> knobPoints {
    { 12.0f, 1.0f }, { 9.6f, 0.91f }, { 7.2f, 0.82f }, { 4.8f, 0.72f }, { 2.4f, 0.61f }, { 0.0f, 0.49f },
    { -2.4f, 0.36f }, { -4.8f, 0.24f }, { -7.2f, 0.16f }, { -9.6f, 0.08f }, { -12.0f, 0.0f },
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A tolerance of 0 demands the exact value, used where the input is clamped to an end of the
// curve.
struct Figure
{
    float in;
    float expected;
    float tolerance;
};
} // namespace

TEST (LevelCurve, DbToPosition)
{
    const auto curve = LevelCurve::create (knobPoints);
    // Between points the result is interpolated: -6 dB is half-way from -7.2 to -4.8, so the
    // position is half-way from 0.16 to 0.24, or 0.2. NaN lands on the lower end.
    const Figure figures[] = {
        { -20.0f, 0.0f, 0.0f }, { -12.0f, 0.0f, 0.0f }, { 0.0f, 0.49f, 1e-6f }, { -6.0f, 0.2f, 1e-6f },
        { 6.0f, 0.77f, 1e-6f }, { 12.0f, 1.0f, 0.0f }, { 13.0f, 1.0f, 0.0f }, { kNaN, 0.0f, 0.0f },
        { kInf, 1.0f, 0.0f }, { -kInf, 0.0f, 0.0f },
    };

    for (const auto& f : figures)
        EXPECT_NEAR (curve->dbToPosition (f.in), f.expected, f.tolerance) << f.in;
}

TEST (LevelCurve, PositionToDb)
{
    const auto curve = LevelCurve::create (knobPoints);
    // 0.75 is three tenths of the way from 0.72 to 0.82, so the level is 4.8 + 0.3 * 2.4 = 5.52
    // dB.
    const Figure figures[] = {
        { 0.0f, -12.0f, 0.0f }, { -0.5f, -12.0f, 0.0f }, { 1.0f, 12.0f, 0.0f }, { 1.5f, 12.0f, 0.0f },
        { 0.25f, -4.6f, 1e-4f }, { 0.5f, 0.2f, 1e-4f }, { 0.75f, 5.52f, 1e-4f },
        // Non-finite knob positions never give a NaN level.
        { kNaN, -12.0f, 0.0f }, { kInf, 12.0f, 0.0f }, { -kInf, -12.0f, 0.0f },
    };

    for (const auto& f : figures)
        EXPECT_NEAR (curve->positionToDb (f.in), f.expected, f.tolerance) << f.in;
}

TEST (LevelCurve, EveryPointMapsToItselfAndBack)
{
    const auto curve = LevelCurve::create (knobPoints);

    for (const auto& p : knobPoints)
    {
        EXPECT_NEAR (curve->dbToPosition (p.db), p.position, 1e-6f) << p.db;
        EXPECT_NEAR (curve->positionToDb (p.position), p.db, 1e-5f) << p.position;
    }
}

TEST (LevelCurve, PointOrderDoesNotMatter)
{
    auto shuffled = knobPoints;
    // The fixed seed repeats the same shuffle on each run, so a failure can be reproduced.
    std::mt19937 generator (7);
    std::shuffle (shuffled.begin(), shuffled.end(), generator);

    const auto sorted = LevelCurve::create (knobPoints);
    const auto mixed = LevelCurve::create (shuffled);

    // The sweep starts and ends beyond the table to cover clamping too. Equality is exact because
    // both curves should do the same arithmetic.
    for (float db = -13.0f; db <= 13.0f; db += 0.37f)
        EXPECT_EQ (sorted->dbToPosition (db), mixed->dbToPosition (db)) << db;

    for (float position = -0.1f; position <= 1.1f; position += 0.013f)
        EXPECT_EQ (sorted->positionToDb (position), mixed->positionToDb (position)) << position;
}

TEST (LevelCurve, NewCurveIsAStraightLineAndKeepsItWithoutPoints)
{
    // These figures fit a line from -12 dB at 0 to 12 dB at 1: a quarter of the way is -12 + 0.25
    // * 24 = -6 dB.
    LevelCurve curve;
    EXPECT_FLOAT_EQ (curve.dbToPosition (0.0f), 0.5f);
    EXPECT_FLOAT_EQ (curve.positionToDb (0.25f), -6.0f);

    // An empty list leaves the line in place, so 6 dB is still at 18 / 24 = 0.75.
    curve.setPoints ({});
    EXPECT_FLOAT_EQ (curve.dbToPosition (6.0f), 0.75f);

    curve.setPoints ({ { -6.0f, 0.0f }, { 6.0f, 1.0f } });
    EXPECT_EQ (curve.dbToPosition (-6.0f), 0.0f);
    EXPECT_EQ (curve.positionToDb (1.0f), 6.0f);
    EXPECT_FLOAT_EQ (curve.dbToPosition (0.0f), 0.5f);
}
