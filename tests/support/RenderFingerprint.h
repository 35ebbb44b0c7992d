#pragma once

// A small stand-in for a whole stored render: every kStride-th sample of each channel and each
// channel's sum of magnitudes. Two renders whose samples all agree within a tolerance t agree
// within t at the kept samples and within n·t on the sums, so comparing fingerprints checks a
// render against a stored one without storing the render.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace testsupport
{
struct RenderFingerprint
{
    static constexpr size_t kStride = 1201;

    std::vector<std::vector<float>> kept;
    std::vector<double> magnitudeSums;
    size_t length = 0;

    static RenderFingerprint of (const std::vector<std::vector<float>>& channels)
    {
        RenderFingerprint f;
        f.length = channels.empty() ? 0 : channels[0].size();
        for (const auto& channel : channels)
        {
            std::vector<float> samples;
            double sum = 0.0;
            for (size_t i = 0; i < channel.size(); ++i)
            {
                sum += std::fabs (double (channel[i]));
                if (i % kStride == 0)
                    samples.push_back (channel[i]);
            }
            f.kept.push_back (samples);
            f.magnitudeSums.push_back (sum);
        }
        return f;
    }

    /** The fingerprint as a C++ initialiser, for a stored table: { length, { sums }, { { kept }... } }. */
    std::string asInitialiser() const
    {
        std::string text = "{ " + std::to_string (length) + ", {";
        char number[40];
        for (double s : magnitudeSums)
        {
            std::snprintf (number, sizeof (number), " %.17g,", s);
            text += number;
        }
        text += " }, {";
        for (const auto& samples : kept)
        {
            text += " {";
            for (size_t i = 0; i < samples.size(); ++i)
            {
                std::snprintf (number, sizeof (number), "%s%.9g,", i % 8 == 0 ? "\n      " : " ", double (samples[i]));
                text += number;
            }
            text += " },";
        }
        return text + " } }";
    }
};
/** A fingerprint as a stored table holds it. */
struct StoredFingerprint
{
    size_t length;
    std::vector<double> magnitudeSums;
    std::vector<std::vector<float>> kept;
};

/** Every sample of `now`'s render agreed with the stored one within `tolerance`, as far as the
    fingerprints can tell. */
inline void expectFingerprintMatches (const RenderFingerprint& now, const StoredFingerprint& stored, double tolerance)
{
    ASSERT_EQ (now.length, stored.length);
    ASSERT_EQ (now.kept.size(), stored.kept.size());
    for (size_t c = 0; c < stored.kept.size(); ++c)
    {
        SCOPED_TRACE ("channel " + std::to_string (c));
        EXPECT_NEAR (now.magnitudeSums[c], stored.magnitudeSums[c], tolerance * double (stored.length));
        ASSERT_EQ (now.kept[c].size(), stored.kept[c].size());
        for (size_t i = 0; i < stored.kept[c].size(); ++i)
            EXPECT_NEAR (now.kept[c][i], stored.kept[c][i], tolerance) << "at sample " << i * RenderFingerprint::kStride;
    }
}
} // namespace testsupport
