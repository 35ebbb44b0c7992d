#pragma once

// The frequency of a tone, for the pitch-shifting tests.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace testsupport
{
/** The mean frequency of a tone from its first and last upward zero crossing at or after from
    (each interpolated between its two samples); 0 with fewer than two crossings. */
inline double zeroCrossingFrequency (const std::vector<float>& s, double rate, size_t from = 0)
{
    double first = -1.0;
    double last = -1.0;
    int crossings = 0;
    for (size_t i = std::max (from, size_t (1)); i < s.size(); ++i)
        if (s[i - 1] < 0.0f && s[i] >= 0.0f)
        {
            const double at = double (i - 1) + double (s[i - 1]) / double (s[i - 1] - s[i]);
            if (first < 0.0)
                first = at;
            last = at;
            ++crossings;
        }
    return crossings < 2 ? 0.0 : double (crossings - 1) * rate / (last - first);
}
} // namespace testsupport
