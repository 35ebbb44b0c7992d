// The delay kit on its own: where the two reads of the memory land, the bound that keeps every
// read inside it, the flutter's range and repeatability, and the windowed peak meter.

#include "AliasProbe.h"

#include "effects/delay/DelayLine.h"
#include "effects/delay/Flutter.h"
#include "effects/delay/TapeStage.h"

#include "framework/WindowedPeakMeter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using namespace DSPLib;

namespace
{
/** A line that has recorded 1, 2, 3 ... count (the newest is count). */
std::unique_ptr<DelayLine> countingLine (int count, int32_t length = DelayLine::kLength)
{
    auto line = std::make_unique<DelayLine> (length);
    for (int i = 1; i <= count; ++i)
        line->write (float (i));
    return line;
}
} // namespace

TEST (DelayLine, ReadsLandWhereTheirDistanceSays)
{
    // After 1000 writes the newest sample is 1000, the one before 999, and so on.
    const auto line = countingLine (1000);
    struct Case
    {
        const char* label;
        bool interpolated;
        float distance;
        float expected;
    };
    const Case cases[] = {
        { "whole 0 is the sample just written", false, 0.0f, 1000.0f },
        { "whole 5 is five writes back", false, 5.0f, 995.0f },
        { "interpolated 1 is the sample just written", true, 1.0f, 1000.0f },
        { "interpolated d is the input of d - 1 samples earlier", true, 11.0f, 990.0f },
        { "between two samples it weighs both", true, 2.25f, 0.75f * 999.0f + 0.25f * 998.0f },
        { "below one sample it holds at the newest", true, -40.0f, 1000.0f },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE (c.label);
        const float read = c.interpolated ? line->readInterpolated (c.distance) : line->readWhole (int32_t (c.distance));
        EXPECT_NEAR (read, c.expected, 1e-3);
    }
}

TEST (DelayLine, NoReadLeavesTheMemoryAndTooFarHoldsAtTheFarthest)
{
    // A full memory and then some: the oldest recorded sample is the write count less the length
    // plus one. The whole read reaches it; the interpolated one (the input of d − 1 samples
    // earlier) stops one sample short of it. The delays' length and a short one of another owner.
    for (int32_t length : { DelayLine::kLength, int32_t (100) })
    {
        SCOPED_TRACE (length);
        const int written = length + 1234;
        const auto line = countingLine (written, length);
        const float oldest = float (written - length + 1);
        for (float distance : { float (length) + 0.5f, 288000.0f, 384000.0f, 1e9f })
        {
            SCOPED_TRACE (distance);
            EXPECT_EQ (line->readWhole (int32_t (distance)), oldest);
            EXPECT_EQ (line->readInterpolated (distance), oldest + 1.0f);
        }
        EXPECT_EQ (line->readWhole (length - 1), oldest);
        EXPECT_EQ (line->readInterpolated (float (length - 1)), oldest + 1.0f);
    }
}

TEST (DelayLine, RecordsANonFiniteSampleAsSilence)
{
    DelayLine line;
    line.write (std::numeric_limits<float>::quiet_NaN());
    line.write (std::numeric_limits<float>::infinity());
    EXPECT_EQ (line.readWhole (0), 0.0f);
    EXPECT_EQ (line.readWhole (1), 0.0f);
}

TEST (Flutter, DrawsInItsRangeUniformlyAndRepeatsFromItsSeed)
{
    Flutter a, b, c;
    for (Flutter* f : { &a, &b, &c })
        f->setRange (8.82f, 22.05f);
    a.seed (42);
    b.seed (42);
    c.seed (43);
    double sum = 0.0;
    float lowest = 1e9f, highest = -1e9f;
    int differs = 0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i)
    {
        const float x = a.draw();
        ASSERT_EQ (x, b.draw()) << "same seed, same sequence";
        differs += x != c.draw() ? 1 : 0;
        lowest = std::min (lowest, x);
        highest = std::max (highest, x);
        sum += x;
    }
    EXPECT_GE (lowest, 8.82f);
    EXPECT_LT (highest, 22.05f);
    EXPECT_LT (lowest, 8.9f) << "reaches the bottom of its range";
    EXPECT_GT (highest, 22.0f) << "reaches the top of its range";
    EXPECT_NEAR (sum / draws, (8.82 + 22.05) / 2.0, 0.15) << "uniform: the mean sits mid-range";
    EXPECT_GT (differs, draws * 9 / 10) << "another seed, another sequence";
}

TEST (WindowedPeakMeter, PublishesEachWindowsPeakWhenTheWindowCloses)
{
    const float rate = 44100.0f;
    WindowedPeakMeter meter;
    meter.setWindow (0.05f, rate);
    EXPECT_EQ (meter.getLevelDb(), 0.0f) << "0 dB before the first window ends";

    const int window = 2205; // 50 ms at 44.1 kHz
    std::vector<float> signal (size_t (window), 0.0f);
    signal[100] = -0.5f; // a peak of either sign counts
    signal[200] = 0.25f;
    meter.process (signal.data(), window);
    EXPECT_EQ (meter.getLevelDb(), 0.0f) << "the window has counted its length but not closed";

    std::vector<float> silence (size_t (window) + 1, 0.0f);
    meter.process (silence.data(), 1);
    EXPECT_NEAR (meter.getLevelDb(), 20.0 * std::log10 (0.5), 1e-4);
    meter.process (silence.data(), window + 1);
    EXPECT_LT (meter.getLevelDb(), -100.0f) << "a silent window reads far below any display";

    meter.reset();
    EXPECT_EQ (meter.getLevelDb(), 0.0f);
}

TEST (TapeStage, InvertsSmallSignalsAndKeepsAliasesLowWhenDrivenHard)
{
    // Small signals: −1.3 times the input once the 20 Hz high-pass has settled (a 1 kHz tone).
    // Driven into the clamp (3 kHz at 2.8, the loudest the tape delays' input gain makes of a
    // half-scale input), the folded-back products stay more than 30 dB below the tone.
    const double rate = 44100.0;
    const int frame = 8192;
    struct Case
    {
        int cycles;
        double amplitude;
    };
    for (const Case& c : { Case { 186, 0.01 }, Case { 557, 2.8 } })
    {
        SCOPED_TRACE (c.amplitude);
        TapeStage tape;
        tape.design (float (rate));
        const auto in = testsupport::binCentredSine (c.cycles, frame, 3, c.amplitude);
        std::vector<float> out (in.size());
        tape.process (in.data(), out.data(), int32_t (in.size()));
        const auto split = testsupport::splitHarmonics (out, size_t (2 * frame), frame, c.cycles, rate, 20000.0);
        if (c.amplitude < 0.1)
        {
            const double gain = std::sqrt (split.fundamental) / (c.amplitude * frame / 2.0);
            EXPECT_NEAR (gain, 1.3, 0.02);
            double correlation = 0.0;
            for (size_t i = size_t (2 * frame); i < in.size(); ++i)
                correlation += double (out[i]) * double (in[i]);
            EXPECT_LT (correlation, 0.0) << "inverted";
        }
        else
        {
            EXPECT_LT (testsupport::aliasLevelDb (split), -30.0);
        }
    }
}
