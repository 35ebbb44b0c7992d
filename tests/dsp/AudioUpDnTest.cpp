#include "framework/AudioUpDn.h"

#include <gtest/gtest.h>

#include <vector>

using DSPLib::AudioUpDn;

TEST (AudioUpDn, UpsampleHoldsEachSample)
{
    const float in[] = { 1.0f, 2.0f };
    std::vector<float> out (4, 0.0f);
    AudioUpDn::upsample (in, out.data(), 2, 2);
    EXPECT_EQ (out, (std::vector<float> { 1.0f, 1.0f, 2.0f, 2.0f }));

    std::vector<float> three (6, 0.0f);
    AudioUpDn::upsample (in, three.data(), 3, 2);
    EXPECT_EQ (three, (std::vector<float> { 1.0f, 1.0f, 1.0f, 2.0f, 2.0f, 2.0f }));
}

TEST (AudioUpDn, DownsamplePicksTheLastOfEachGroup)
{
    const float twice[] = { 1.0f, 1.0f, 2.0f, 2.0f };
    std::vector<float> out (2, 0.0f);
    AudioUpDn::downsample (twice, out.data(), 2, 2);
    EXPECT_EQ (out, (std::vector<float> { 1.0f, 2.0f }));

    const float thrice[] = { 10.0f, 11.0f, 12.0f, 13.0f, 14.0f, 15.0f }; // a, b, c, d, e, f
    AudioUpDn::downsample (thrice, out.data(), 3, 2);
    EXPECT_EQ (out, (std::vector<float> { 12.0f, 15.0f }));                // c, f
}

TEST (AudioUpDn, BothDirectionsWorkInPlace)
{
    std::vector<float> buffer { 1.0f, 2.0f, 3.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f };
    AudioUpDn::upsample (buffer.data(), buffer.data(), 3, 3);
    EXPECT_EQ (buffer, (std::vector<float> { 1.0f, 1.0f, 1.0f, 2.0f, 2.0f, 2.0f, 3.0f, 3.0f, 3.0f }));
    AudioUpDn::downsample (buffer.data(), buffer.data(), 3, 3);
    EXPECT_EQ (std::vector<float> (buffer.begin(), buffer.begin() + 3), (std::vector<float> { 1.0f, 2.0f, 3.0f }));
}

TEST (AudioUpDn, DownsampleByZeroWritesSilenceAndReadsNothing)
{
    std::vector<float> out (3, 5.0f);
    AudioUpDn::downsample (nullptr, out.data(), 0, 3);
    EXPECT_EQ (out, std::vector<float> (3, 0.0f));
}
