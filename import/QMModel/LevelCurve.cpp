#include "LevelCurve.h"

#include <algorithm>
#include <cmath>

std::unique_ptr<LevelCurve> LevelCurve::create (const std::vector<Point>& points)
{
    auto curve = std::make_unique<LevelCurve>();
    curve->setPoints (points);
    return curve;
}

LevelCurve::LevelCurve() = default;

void LevelCurve::setPoints (std::vector<Point> newPoints)
{
    if (newPoints.empty())
        return;

    std::stable_sort (newPoints.begin(), newPoints.end(), [] (const Point& a, const Point& b) { return a.db < b.db; });
    points = std::move (newPoints);
    minDb = points.front().db;
    maxDb = points.back().db;
}

float LevelCurve::dbToPosition (float db) const
{
    if (std::isnan (db) || db <= minDb)
        return 0.0f;

    if (db >= maxDb)
        return 1.0f;

    Point lower { minDb, 0.0f };
    Point upper { maxDb, 1.0f };

    for (const auto& point : points)
    {
        if (point.db >= db)
        {
            upper = point;
            break;
        }

        lower = point;
    }

    return lower.position + (db - lower.db) / (upper.db - lower.db) * (upper.position - lower.position);
}

float LevelCurve::positionToDb (float position) const
{
    // A NaN position would pass every comparison below and yield a NaN level,
    // which the engine would turn into a NaN gain: treat it as the bottom.
    if (std::isnan (position) || position <= 0.0f)
        return minDb;

    if (position >= 1.0f)
        return maxDb;

    Point lower { minDb, 0.0f };
    Point upper { maxDb, 1.0f };

    // Walked in dB order, as the table is kept.
    for (const auto& point : points)
    {
        if (point.position >= position)
        {
            upper = point;
            break;
        }

        lower = point;
    }

    return lower.db + (position - lower.position) / (upper.position - lower.position) * (upper.db - lower.db);
}
