#pragma once

#include <memory>
#include <vector>

/** Maps a level in dB to a knob position (0 to 1) and back, through a table of
    points with straight lines between neighbours. Plain value type: not changed
    once shared between threads (build a new curve instead of calling setPoints). */
class LevelCurve
{
public:
    struct Point
    {
        float db;
        float position;
    };

    /** A curve holding the given points; see setPoints(). */
    static std::unique_ptr<LevelCurve> create (const std::vector<Point>& points);

    /** The straight line from (-12 dB, 0) to (12 dB, 1). */
    LevelCurve();

    /** Installs the points sorted by ascending dB; the ends give the range. An empty
        list leaves the curve as it was. */
    void setPoints (std::vector<Point> points);

    /** 0 at or below the lowest dB and for NaN, 1 at or above the highest. */
    float dbToPosition (float db) const;

    /** The lowest dB at or below 0 and for NaN (never a NaN gain), the highest at or above 1. */
    float positionToDb (float position) const;

private:
    float maxDb = 12.0f;
    float minDb = -12.0f;
    std::vector<Point> points { { -12.0f, 0.0f }, { 12.0f, 1.0f } };
};
