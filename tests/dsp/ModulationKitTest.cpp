// The modulation kit against hand-worked values: the counter LFO and its shapes, the modulated
// delay line in both read orders (wrap included), the allpass stage and its 44100 Hz rescaling,
// the vibe voicing EQ against the analytic cascade, and the tempo-synced rate.

#include "BiQuadResponse.h"
#include "TestSignals.h"

#include "effects/modulation/AllpassRescale.h"
#include "effects/modulation/ChorusTapLine.h"
#include "effects/modulation/ModulatedDelayLine.h"
#include "effects/modulation/ModulationLfo.h"
#include "effects/modulation/PhaserAllpassStage.h"
#include "effects/modulation/TempoSyncedRate.h"
#include "effects/modulation/VibeVoicingEq.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace DSPLib;

namespace
{
// Steps a new counter sample by sample and then reads the shape at the same rate. A phase beyond
// the period wraps: with a period of one sample, phase 3 is the start again.
float lfoAt (LfoShape shape, float rate, float fs, int32_t phase)
{
    LfoCounter lfo;
    for (int32_t i = 0; i < phase; ++i)
        lfo.advance (rate, fs);
    return lfo.value (shape, rate, fs);
}
} // namespace

TEST (ModulationLfo, ShapesAtHandWorkedPhases)
{
    struct Case
    {
        LfoShape shape;
        float rate, fs;
        // Counted in samples since the start, so its meaning depends on the period fs / rate.
        int32_t phase;
        double expected;
        const char* label;
    };
    // The periods are 48000 / 100 = 480 samples for cosine and triangle, 7 for the square and 100
    // for the ramps. The square turns at the integer half of 7, which is 3. The slow ramp rises
    // for 90 samples and falls for 10, so 95 is half way down; the fast ramp rises for 10 and
    // falls for 90, so half way down is 10 + 45 = 55.
    const Case cases[] = {
        { LfoShape::cosine, 100.0f, 48000.0f, 0, 1.0, "cosine starts at +1" },
        { LfoShape::cosine, 100.0f, 48000.0f, 120, 0.0, "cosine a quarter on" },
        { LfoShape::cosine, 100.0f, 48000.0f, 240, -1.0, "cosine half way" },
        { LfoShape::triangle, 100.0f, 48000.0f, 0, 1.0, "triangle starts at +1" },
        { LfoShape::triangle, 100.0f, 48000.0f, 120, 0.0, "triangle a quarter on" },
        { LfoShape::triangle, 100.0f, 48000.0f, 240, -1.0, "triangle half way" },
        { LfoShape::triangle, 100.0f, 48000.0f, 360, 0.0, "triangle three quarters" },
        { LfoShape::square, 1000.0f, 7000.0f, 2, 1.0, "square, period 7: +1 up to 2" },
        { LfoShape::square, 1000.0f, 7000.0f, 3, -1.0, "square: -1 from the integer half" },
        { LfoShape::square, 1000.0f, 7000.0f, 6, -1.0, "square: -1 to the end" },
        { LfoShape::slowRiseRamp, 100.0f, 10000.0f, 0, -1.0, "slow ramp starts at -1" },
        { LfoShape::slowRiseRamp, 100.0f, 10000.0f, 45, 0.0, "slow ramp half way up at 45 of 90" },
        { LfoShape::slowRiseRamp, 100.0f, 10000.0f, 90, 1.0, "slow ramp tops at 90" },
        { LfoShape::slowRiseRamp, 100.0f, 10000.0f, 95, 0.0, "slow ramp half way down" },
        { LfoShape::fastRiseRamp, 100.0f, 10000.0f, 5, 0.0, "fast ramp half way up at 5 of 10" },
        { LfoShape::fastRiseRamp, 100.0f, 10000.0f, 10, 1.0, "fast ramp tops at 10" },
        { LfoShape::fastRiseRamp, 100.0f, 10000.0f, 55, 0.0, "fast ramp half way down at 55" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE (c.label);
        // The tolerance is needed because a float cosine does not land exactly on zero at a
        // quarter period.
        EXPECT_NEAR (lfoAt (c.shape, c.rate, c.fs, c.phase), c.expected, 1e-5);
    }
}

TEST (ModulationLfo, EveryPeriodRestartsAfterTheFirstWholeSampleCountThatReachesTheRate)
{
    // 1.57 Hz at 44100 Hz: 28089 × 1.57 < 44100 <= 28090 × 1.57.
    LfoCounter lfo;
    // Doubles as result and stop flag: it stays 0 until the phase first returns to 0, and the loop
    // ends there. The limit of 60000 covers more than two periods, so a counter that never
    // restarts fails instead of hanging.
    int32_t restartedAfter = 0;
    for (int32_t i = 1; i <= 60000 && restartedAfter == 0; ++i)
    {
        lfo.advance (1.57f, 44100.0f);
        if (lfo.getPhase() == 0)
            restartedAfter = i;
    }
    EXPECT_EQ (restartedAfter, 28090);
}

TEST (ModulationLfo, PeriodsOfOneSampleAndRatesOutOfRangeStayFinite)
{
    // At 8000 Hz, a rate of 8000 gives a period of one sample and 4000 gives two. The integer half
    // of one is 0 and a tenth of it is less than a sample, so a shape that divides by the length
    // of a segment could divide by zero here.
    for (LfoShape shape : { LfoShape::cosine, LfoShape::triangle, LfoShape::square, LfoShape::slowRiseRamp,
                            LfoShape::fastRiseRamp })
        for (float rate : { 8000.0f, 4000.0f, clampLfoRate (1e30f), clampLfoRate (0.0f) })
            for (int32_t phase : { 0, 1, 2, 3 })
            {
                const float v = lfoAt (shape, rate, 8000.0f, phase);
                EXPECT_TRUE (std::isfinite (v) && v >= -1.0f && v <= 1.0f) << int (shape) << " " << rate;
            }
    // NaN fails every ordered comparison, so a clamp built from plain comparisons can let it
    // through; it has to come out as the minimum rate.
    EXPECT_EQ (clampLfoRate (std::numeric_limits<float>::quiet_NaN()), kMinimumLfoRate);
}

TEST (ModulatedDelayLine, BothReadOrdersGiveTheSampleTheirDelayNames)
{
    // A ramp: sample n holds n, so a read names the sample it reached (linear interpolation is
    // exact on a ramp).
    struct Case
    {
        // Decides what the shortest delay can reach. Reading first, the current input is not in
        // the line yet, so delay 1 is the newest sample; writing first, delay 0 is.
        bool writeFirst;
        float delay;
        double samplesBack; // from the current input
        const char* label;
    };
    const Case cases[] = {
        { false, 1.0f, 1.0, "read before write: delay 1 is the previous input" },
        { false, 2.25f, 2.25, "read before write: fractional delay" },
        { true, 0.0f, 0.0, "write then read: delay 0 is the input just written" },
        { true, 1.5f, 1.5, "write then read: fractional delay" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE (c.label);
        ModulatedDelayLine line (64);
        double read = 0.0;
        const int32_t current = 200; // three times round the line
        for (int32_t n = 0; n <= current; ++n)
        {
            // The position counts back from the write position, so it is taken before write moves
            // that on. Taken afterwards, delay 0 would name the oldest sample and not the one just
            // written.
            const float p = line.positionFor (c.delay);
            if (! c.writeFirst)
                read = line.readAt (p);
            line.write (float (n));
            if (c.writeFirst)
                read = line.readAt (p);
        }
        // On the ramp, a delay of 2.25 at sample 200 must read 197.75, a quarter of the way from
        // sample 198 back to 197.
        EXPECT_NEAR (read, double (current) - c.samplesBack, 1e-4);
    }
}

TEST (ModulatedDelayLine, ReadsAcrossTheEndOfTheLineWrapToItsStart)
{
    ModulatedDelayLine line (10000);
    for (int32_t n = 0; n < 10000; ++n)
        line.write (float (n + 1)); // line[k] = k + 1; the write position is back at 0
    // The expected values below hold only with the write position back at 0, so the test stops
    // here otherwise.
    ASSERT_EQ (line.getWritePosition(), 0);
    // Half way between index 9999 (delay 1) and index 0 (delay 0, the oldest sample).
    EXPECT_NEAR (line.readAt (line.positionFor (0.5f)), 0.5 * 10000.0 + 0.5 * 1.0, 1e-3);
    // Just below index 0: 0 - 1e-4 + 10000 rounds to exactly 10000 in float, which is index 0.
    const float p = line.positionFor (1e-4f);
    // Floats near 10000 lie about 0.001 apart, so 9999.9999 cannot be represented. A position
    // equal to the length is therefore possible, and readAt must treat it as index 0 instead of
    // reading one past the end.
    EXPECT_EQ (p, 10000.0f);
    EXPECT_EQ (line.readAt (p), 1.0f);
}

TEST (PhaserAllpassStage, ImpulseResponseIsTheFirstOrderAllpass)
{
    // y = c x + x1 - c y1: h = c, 1 - c², -c (1 - c²), c² (1 - c²) ...
    for (float c : { -0.4f, -0.95f, 0.3f })
    {
        PhaserAllpassStage stage;
        stage.setCoefficient (c);
        // For c = -0.4 this is 0.84, and the response runs -0.4, 0.84, 0.336, 0.1344. The second
        // value, for instance, is x1 - c y1 = 1 - 0.4 × 0.4.
        const double k = 1.0 - double (c) * double (c);
        const double expected[] = { c, k, -c * k, c * c * k };
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR (stage.process (i == 0 ? 1.0f : 0.0f), expected[i], 1e-6) << c << " sample " << i;
        // Without clearing, the feedback would still ring: for c = -0.4 the next output would be
        // 0.4 × 0.1344, about 0.054, and not zero.
        stage.clear();
        EXPECT_FLOAT_EQ (stage.process (0.0f), 0.0f);
    }
}

TEST (AllpassRescale, KeepsTheCoefficientAt44100AndRescalesItElsewhere)
{
    struct Case
    {
        float c, rate;
        double expected;
    };
    // w = (1 - c) / (1 + c) × rate / 44100, c' = (1 - w) / (1 + w).
    const Case cases[] = {
        { -0.4f, 44100.0f, -0.4 },
        { -0.4f, 88200.0f, (1.0 - 14.0 / 3.0) / (1.0 + 14.0 / 3.0) }, // w = 1.4 / 0.6 × 2: -0.6471
        { -0.4f, 22050.0f, (1.0 - 7.0 / 6.0) / (1.0 + 7.0 / 6.0) },
        { -0.15f, 96000.0f, (1.0 - 1.15 / 0.85 * 96000.0 / 44100.0) / (1.0 + 1.15 / 0.85 * 96000.0 / 44100.0) },
    };
    // At 44100 Hz the two formulas undo each other and c returns unchanged. At half that rate,
    // -0.4 gives w = 1.4 / 0.6 × 0.5 = 7 / 6 and so c' = -1 / 13, about -0.077.
    for (const Case& c : cases)
        EXPECT_NEAR (rescaleAllpassFrom44100 (c.c, c.rate), c.expected, 2e-6) << c.c << " at " << c.rate;
    EXPECT_NEAR (rescaleAllpassFrom44100 (-0.4f, 88200.0f), -0.6471, 5e-5);
}

TEST (VibeVoicingEq, MatchesTheAnalyticFourSectionCascade)
{
    using testsupport::CookbookDesign;
    for (float rate : { 44100.0f, 96000.0f, 8000.0f })
    {
        VibeVoicingEq eq;
        eq.design (rate);
        for (double f : { 40.0, 80.0, 251.0, 500.0, 774.0, 1600.0, 3000.0 })
        {
            // Keeps the measurement clear of Nyquist. At 8000 Hz the limit is 3600 Hz, so even the
            // 3000 Hz point is still measured.
            if (f >= 0.45 * rate)
                continue;
            // Sections in series multiply their gains, so their levels in decibels add up.
            const double expected = testsupport::cookbookMagnitudeDb (CookbookDesign::highpass, 0.0, 80.0, 1.24, f, rate)
                                    + testsupport::cookbookMagnitudeDb (CookbookDesign::peak, -4.05, 251.0, 1.0, f, rate)
                                    + testsupport::cookbookMagnitudeDb (CookbookDesign::peak, 1.92, 774.0, 0.38, f, rate)
                                    + testsupport::cookbookMagnitudeDb (CookbookDesign::peak, -2.69, 1600.0, 1.0, f, rate);
            const int length = int (rate); // one second; the first half settles
            auto x = testsupport::sine (f, rate, length, 0.5);
            std::vector<float> y (x.size());
            // Clears what the previous sine left in the filters. The design is made once per rate,
            // so reset has to leave the coefficients alone.
            eq.reset();
            eq.process (x.data(), y.data(), length);
            // Measures the second half of the output, after the start-up transient, and divides by
            // the input amplitude 0.5 so that the result is a gain.
            const double measured = testsupport::toDb (testsupport::amplitudeAt (y, f, rate, size_t (length / 2)) / 0.5);
            EXPECT_NEAR (measured, expected, 0.05) << f << " Hz at " << rate;
        }
    }
}

TEST (TempoSyncedRate, OnePeriodPerNoteValueWithTheTempoAndIndexHeld)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        // The value picks one of 14 notes, entries 0 to 13, by its product with 13: 0.55 × 13 =
        // 7.15 selects entry 7.
        float value, bpm;
        double hz;
        const wchar_t* note;
        const char* label;
    };
    // At 120 BPM a quarter lasts 0.5 s, giving 2 Hz; a 1/32 note is an eighth of that, giving 16
    // Hz, and a whole note lasts 2 s, giving 0.5 Hz. The case 7 / 13 guards against a product that
    // rounds to just under 7 and falls to entry 6.
    const Case cases[] = {
        { 0.55f, 120.0f, 2.0, L"1/4", "a quarter at 120 BPM" },
        { 7.0f / 13.0f, 120.0f, 2.0, L"1/4", "k / 13 selects entry k" },
        { 0.0f, 120.0f, 16.0, L"1/32", "the shortest note" },
        { 1.0f, 120.0f, 0.5, L"1/1", "a whole note" },
        { 1.5f, 120.0f, 0.5, L"1/1", "an index above 13 is held to 13" },
        { -0.5f, 120.0f, 16.0, L"1/32", "an index below 0 is held to 0" },
        { 0.55f, 0.0f, 1.0, L"1/4", "tempo 0 counts as 60 BPM" },
        { 0.55f, -30.0f, 1.0, L"1/4", "a negative tempo counts as 60 BPM" },
        { 0.55f, nan, 1.0, L"1/4", "NaN counts as 60 BPM" },
        { 0.0f, 1e30f, double (kMaximumLfoRate), L"1/32", "a huge tempo is held to the LFO range" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE (c.label);
        // The tolerance scales with the expected rate, so it is equally strict at 0.5 Hz and at
        // the maximum.
        EXPECT_NEAR (tempoSyncedRate (c.value, c.bpm), c.hz, 1e-6 * c.hz);
        // Wrapping both sides in wstring compares the text; two raw pointers would compare
        // addresses.
        EXPECT_EQ (std::wstring (tempoSyncedNoteName (c.value)), std::wstring (c.note));
    }
}

TEST (ChorusTapLine, FixedTapsSumTheDelayedInputAndTapsOneAndThreeSwingAgainstZeroAndTwo)
{
    // A ramp input (sample n holds n / 1000) read by four taps: with no swing each tap gives the
    // ramp at its own delay; with a settled swing and the LFO at +1 (phase 0 of the cosine), taps
    // 0 and 2 reach further back by the swing and taps 1 and 3 less far.
    const float fs = 48000.0f;
    const int32_t length = 9000;
    std::vector<float> ramp (static_cast<size_t> (length));
    // Dividing by 1000 keeps the sum of four taps near 35, where float is fine enough for the 1e-4
    // tolerance. Unscaled, the sum would be near 35000, where neighbouring floats lie about 0.004
    // apart.
    for (int32_t n = 0; n < length; ++n)
        ramp[size_t (n)] = float (n) / 1000.0f;
    const float delays[] = { 100.0f, 200.5f, 300.0f, 400.25f };
    for (float swing : { 0.0f, 10.0f })
    {
        ChorusTapLine line;
        line.setTapCount (4);
        for (int32_t k = 0; k < 4; ++k)
            line.setTapDelay (k, delays[k]);
        line.setRateTarget (kMinimumLfoRate); // the cosine stays at +1 for the whole run
        // The depth moves to this target gradually, so the actual value is read back after the
        // run.
        line.setDepthTarget (swing);
        std::vector<float> wet (static_cast<size_t> (length));
        // State has to carry from one block of 500 to the next; the minimum keeps a shorter last
        // block inside the buffers if the length is changed.
        for (int32_t offset = 0; offset < length; offset += 500)
            line.run (ramp.data() + offset, wet.data() + offset, std::min (500, length - offset), fs);
        // The last sample gives the swing the most time to settle, and even the longest tap then
        // reads well inside the ramp.
        const int32_t n = length - 1;
        const double depth = line.getDepth();
        EXPECT_NEAR (depth, swing, 0.01 + swing * 0.02) << "the swing has (nearly) settled";
        double expected = 0.0;
        // Even taps add the depth to their delay and odd taps subtract it. With no swing the sum
        // is (4 × 8999 - 1000.75) / 1000 = 34.99525.
        for (int32_t k = 0; k < 4; ++k)
            expected += (double (n) - (double (delays[k]) + ((k & 1) == 0 ? depth : -depth))) / 1000.0;
        EXPECT_NEAR (wet[size_t (n)], expected, 1e-4) << "swing " << swing;
    }
}
