// The two pedal-designer delay engines: where "ZPDelay.DelayI"'s echoes land in each mode and how
// loud, its texts, the tape heads under a seeded wow, the memory bound at the longest times, and
// "ZPDelay.DelayII"'s cluster, precision reduction, ducking and mix laws.

#include "AliasProbe.h"
#include "AllocationCounter.h"
#include "BiQuadResponse.h"
#include "FxHarness.h"
#include "TestSignals.h"

#include "effects/delay/BackwardRead.h"
#include "effects/delay/FxZuntPedalDelayI.h"
#include "effects/delay/FxZuntPedalDelayII.h"

#include "framework/ControlGrid.h"

#include "framework/FxRegistry.h"
#include "framework/OversampledCurve.h"
#include "framework/PolynomialCurveSetting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

using namespace DSPLib;
using Delay = FxZuntPedalDelayI;

namespace
{
constexpr double kPi = 3.14159265358979323846;

/** A delay at rate, switched on and settled, stereo unless told. */
std::unique_ptr<Delay> makePedalDelay (float rate = 44100.0f, int channels = 2)
{
    auto fx = std::make_unique<Delay>();
    fx->setSampleRate (rate);
    fx->updateSampleRate();
    testsupport::powerOnAndSettle (*fx, channels);
    return fx;
}

/** The mode value of a mode (n / 6). */
float modeValue (int32_t mode)
{
    return float (mode) / 6.0f;
}

double sumOver (const std::vector<float>& s, long from, long to)
{
    double sum = 0.0;
    for (long i = std::max (from, 0L); i < std::min (to, long (s.size())); ++i)
        sum += double (s[size_t (i)]);
    return sum;
}

double absoluteSumOver (const std::vector<float>& s, long from, long to)
{
    double sum = 0.0;
    for (long i = std::max (from, 0L); i < std::min (to, long (s.size())); ++i)
        sum += std::fabs (double (s[size_t (i)]));
    return sum;
}

/** Silence until every glide has settled (the tape heads take about 30000 samples), then a left
    impulse; returns both channels from the impulse on. */
std::vector<std::vector<float>> stereoImpulseResponse (IFxCommon& fx, int length, int settle = 8192, float height = 1.0f)
{
    testsupport::processStereo (fx, std::vector<float> (size_t (settle)), std::vector<float> (size_t (settle)), 512);
    return testsupport::processStereo (fx, testsupport::impulse (length, 0, height), std::vector<float> (size_t (length)), 512);
}

/** The classic rand of 0..32767 from a seed: the wow's reference. */
struct ReferenceRand
{
    uint32_t state;
    int next()
    {
        state = state * 1103515245u + 12345u;
        return int ((state >> 16) & 0x7fffu);
    }
};
} // namespace

TEST (PedalDelayI, DefaultsAreDigitalAt1840msWithUnityDryAndTheEchoAtUnityDcGain)
{
    auto fx = makePedalDelay();
    EXPECT_EQ (fx->getParameterText (Delay::kMode), L"Digital");
    EXPECT_EQ (fx->getParameterText (Delay::kTimeA), L"1840ms"); // 81144 samples
    EXPECT_EQ (fx->getParameterText (Delay::kSync), L"OFF");
    EXPECT_EQ (fx->getParameterText (Delay::kPan), L"0");
    const auto out = stereoImpulseResponse (*fx, 2 * 81144 + 200);
    // The treble shelf spreads every event but keeps its sum (unity at DC).
    EXPECT_NEAR (sumOver (out[0], 0, 100), 1.0, 1e-3) << "dry at unity";
    EXPECT_NEAR (sumOver (out[0], 100, 81000), 0.0, 1e-3) << "nothing before the echo";
    EXPECT_NEAR (sumOver (out[0], 81100, 81243), 1.0, 2e-3) << "the echo at D - 1, level 1";
    EXPECT_NEAR (sumOver (out[0], 2 * 81143 - 43, 2 * 81143 + 100), 0.6, 2e-3) << "the repeat, feedback 0.6";
    EXPECT_NEAR (sumOver (out[1], 0, 2 * 81144 + 200), 0.0, 1e-3) << "the right line hears only the right input";
}

TEST (PedalDelayI, SettledEchoSplitsWhereTheGlideStallsAndRepeatsAtTheFeedback)
{
    // Stereo mode has no output filter. The glide to 81144 stops moving the float 50 steps of
    // 2^-7 short (a 1 % step of 0.39 rounds away): the read sits 0.390625 before the target, so
    // the echo of D - 1 = 81143 is shared 0.390625 / 0.609375 between 81142 and 81143.
    auto fx = makePedalDelay();
    fx->setParameter (Delay::kMode, modeValue (Delay::kStereo));
    const auto out = stereoImpulseResponse (*fx, 2 * 81144 + 100);
    EXPECT_FLOAT_EQ (out[0][0], 1.0f);
    EXPECT_NEAR (out[0][81142], 0.390625f, 1e-5);
    EXPECT_NEAR (out[0][81143], 0.609375f, 1e-5);
    EXPECT_NEAR (sumOver (out[0], 1, 81142) + sumOver (out[0], 81144, 2 * 81142), 0.0, 1e-6);
    // The echo is recorded again on the next sample and read D - 1 later once more.
    EXPECT_NEAR (sumOver (out[0], 2 * 81142, 2 * 81143 + 3), 0.6, 1e-5) << "the repeat";
    EXPECT_NEAR (out[0][2 * 81142 + 2], 0.6 * 2 * 0.390625 * 0.609375, 1e-5) << "split once more";
}

TEST (PedalDelayI, NoteTimesFollowTheTempoAndPingpongAlternatesSides)
{
    // Free times: A = 0.1 s = 4410 samples, B = 0.39 s = 17199 samples. Each pass reads D - 1
    // samples back and the crossed echo is recorded on the next sample, so the repeats land
    // at A - 1 (left), A + B - 1 (right) and 2A + B - 1 (left).
    auto fx = makePedalDelay();
    fx->setParameter (Delay::kMode, modeValue (Delay::kPingpong));
    fx->setParameter (Delay::kTimeA, 0.0f);
    fx->setParameter (Delay::kTimeB, 0.1f);
    fx->setParameter (Delay::kFeedbackA, 0.5f);
    fx->setParameter (Delay::kFeedbackB, 0.8f);
    const long a = 4410, b = 17199;
    const auto out = stereoImpulseResponse (*fx, 2 * a + b + 100, 30000);
    struct Event
    {
        int channel;
        long at;
        double height;
    };
    for (const Event& e : { Event { 0, a - 1, 1.0 }, Event { 1, a + b - 1, 0.8 }, Event { 0, 2 * a + b - 1, 0.4 } })
    {
        SCOPED_TRACE (e.at);
        EXPECT_NEAR (sumOver (out[size_t (e.channel)], e.at - 2, e.at + 2), e.height, 1e-4);
        EXPECT_NEAR (sumOver (out[size_t (1 - e.channel)], e.at - 2, e.at + 2), 0.0, 1e-6);
    }

    // Synced: 0.55 selects "1/4": 22050 samples at 120 BPM, 44100 at 60; a tempo change re-times.
    fx->setParameter (Delay::kMode, modeValue (Delay::kStereo));
    fx->setParameter (Delay::kSync, 0.0f);
    fx->setParameter (Delay::kTimeA, 0.55f);
    fx->setTempo (120.0f);
    const auto quarterAt120 = stereoImpulseResponse (*fx, 22100);
    EXPECT_EQ (fx->getParameterText (Delay::kTimeA), L"1/4");
    EXPECT_EQ (fx->getParameterText (Delay::kSync), L"ON");
    EXPECT_NEAR (sumOver (quarterAt120[0], 22047, 22051), 1.0, 1e-4);
    fx->setTempo (60.0f);
    const auto quarterAt60 = stereoImpulseResponse (*fx, 44150, 20000);
    EXPECT_NEAR (sumOver (quarterAt60[0], 44097, 44101), 1.0, 1e-4);
}

TEST (PedalDelayI, ModeChangeClearsTheEchoesAndTextsReadTheirValues)
{
    auto fx = makePedalDelay();
    fx->setParameter (Delay::kMode, modeValue (Delay::kStereo));
    fx->setParameter (Delay::kTimeA, 0.0f); // 4410 samples
    testsupport::processStereo (*fx, std::vector<float> (8192), std::vector<float> (8192), 512);
    const auto before = testsupport::processStereo (*fx, testsupport::impulse (2000), std::vector<float> (2000), 512);
    fx->setParameter (Delay::kMode, modeValue (Delay::kPingpong));
    const auto after = testsupport::processStereo (*fx, std::vector<float> (6000), std::vector<float> (6000), 512);
    EXPECT_EQ (testsupport::peak (after[0]) + testsupport::peak (after[1]), 0.0) << "the echo due at 4409 is gone";

    // The same mode written again (a preset reloaded) is no change: its echo still comes.
    testsupport::processStereo (*fx, testsupport::impulse (2000), std::vector<float> (2000), 512);
    fx->setParameter (Delay::kMode, modeValue (Delay::kPingpong));
    const auto kept = testsupport::processStereo (*fx, std::vector<float> (6000), std::vector<float> (6000), 512);
    EXPECT_GT (testsupport::peak (kept[0]) + testsupport::peak (kept[1]), 0.01) << "the echo due at 4409 stays";

    struct TextCase
    {
        int32_t index;
        float value;
        const wchar_t* text;
    };
    const TextCase cases[] {
        { Delay::kMode, 1.0f / 6.0f, L"Analog" }, { Delay::kMode, 0.5f, L"Stereo" }, { Delay::kMode, 1.0f, L"Multi-tap" },
        { Delay::kPan, 0.25f, L"25L" },           { Delay::kPan, 1.0f, L"50R" },     { Delay::kPan, 0.504f, L"0" },
        { Delay::kHeadSelection, 0.006f, L"Mode: 7" }, { Delay::kHeadSelection, 0.003f, L"Mode: 4" },
        { Delay::kHeadSelection, 0.005f, L"Mode: 6" }, // int (1000 v) in float is 5
        { Delay::kFeedbackA, 0.34f, L"0.3" },     { Delay::kTimeA, 1.0f, L"3000ms" },
    };
    for (const TextCase& c : cases)
    {
        fx->setParameter (c.index, c.value);
        EXPECT_EQ (fx->getParameterText (c.index), c.text) << c.index << " at " << c.value;
    }
}

TEST (PedalDelayI, PanGainsScaleTheDigitalEcho)
{
    struct PanCase
    {
        float pan;
        double left;
        double right;
    };
    for (const PanCase& c : { PanCase { 0.25f, 1.0, 0.5 }, PanCase { 1.0f, 0.0, 1.0 }, PanCase { 0.5f, 1.0, 1.0 } })
    {
        SCOPED_TRACE (c.pan);
        auto fx = makePedalDelay();
        fx->setParameter (Delay::kTimeA, 0.0f);
        fx->setParameter (Delay::kFeedbackA, 0.0f);
        fx->setParameter (Delay::kPan, c.pan);
        testsupport::processStereo (*fx, std::vector<float> (8192), std::vector<float> (8192), 512);
        const auto out = testsupport::processStereo (*fx, testsupport::impulse (4600), testsupport::impulse (4600), 512);
        for (int ch = 0; ch < 2; ++ch)
        {
            EXPECT_NEAR (sumOver (out[size_t (ch)], 0, 200), 1.0, 1e-3) << "dry at unity";
            EXPECT_NEAR (sumOver (out[size_t (ch)], 4300, 4600), ch == 0 ? c.left : c.right, 1e-3);
        }
    }
}

TEST (PedalDelayI, AnalogVoicingIsDesignedFromTheStartAndAtEveryRate)
{
    // Without any tempo change the Analog output follows its four sections: 100 Hz high-pass,
    // the two voicing peaks and the 4 kHz low-pass (checked against the closed-form responses).
    using testsupport::CookbookDesign;
    for (float rate : { 44100.0f, 96000.0f })
    {
        for (double f : { 60.0, 250.0, 1000.0, 8000.0 })
        {
            SCOPED_TRACE (std::to_string (rate) + " Hz rate, " + std::to_string (f) + " Hz");
            auto fx = makePedalDelay (rate, 1);
            fx->setParameter (Delay::kMode, modeValue (Delay::kAnalog));
            fx->setParameter (Delay::kLevel, 0.0f);
            const int n = int (rate);
            const auto in = testsupport::sine (f, rate, n, 0.25);
            const auto out = testsupport::processMono (*fx, in, 512);
            const double expected = testsupport::cookbookMagnitudeDb (CookbookDesign::highpass, 0, 100, 1, f, rate)
                                    + testsupport::cookbookMagnitudeDb (CookbookDesign::peak, -4.05, 251, 1, f, rate)
                                    + testsupport::cookbookMagnitudeDb (CookbookDesign::peak, 1.92, 774, 0.38, f, rate)
                                    + testsupport::cookbookMagnitudeDb (CookbookDesign::lowpass, 0, 4000, 1, f, rate);
            const double measured = testsupport::toDb (testsupport::amplitudeAt (out, f, rate, size_t (n / 2)) / 0.25);
            EXPECT_NEAR (measured, expected, 0.1);
        }
    }
}

TEST (PedalDelayI, RateChangeReappliesTheTimesInSamples)
{
    auto fx = makePedalDelay (48000.0f);
    fx->setParameter (Delay::kMode, modeValue (Delay::kStereo));
    fx->setParameter (Delay::kTimeA, 0.0f); // 0.1 s
    const auto out = stereoImpulseResponse (*fx, 4900);
    EXPECT_NEAR (sumOver (out[0], 4797, 4801), 1.0, 1e-4) << "4800 samples at 48 kHz";
    fx->setSampleRate (96000.0f);
    fx->updateSampleRate();
    const auto again = stereoImpulseResponse (*fx, 9700, 16384);
    EXPECT_NEAR (sumOver (again[0], 9597, 9601), 1.0, 1e-4) << "9600 samples at 96 kHz";
}

TEST (PedalDelayI, LongestTimesStayInsideTheMemory)
{
    // 3 s at 96 kHz and a whole note at 30 BPM (8 s) both ask for more than the 265041-sample
    // memory: the echo comes at the longest distance that leaves room for the 2 ms modulation
    // (which stretches and squeezes it, so its sum is not kept).
    struct LongCase
    {
        float rate;
        float sync;
        float time;
        float tempo;
    };
    for (const LongCase& c : { LongCase { 96000.0f, 1.0f, 1.0f, 60.0f }, LongCase { 44100.0f, 0.0f, 1.0f, 30.0f } })
    {
        SCOPED_TRACE (c.rate);
        auto fx = makePedalDelay (c.rate);
        fx->setTempo (c.tempo);
        fx->setParameter (Delay::kSync, c.sync);
        fx->setParameter (Delay::kTimeA, c.time);
        fx->setParameter (Delay::kDepth, 1.0f);
        fx->setParameter (Delay::kRate, 1.0f);
        fx->setParameter (Delay::kFeedbackA, 0.0f);
        fx->setParameter (Delay::kMode, modeValue (Delay::kStereo));
        const auto out = stereoImpulseResponse (*fx, 265041, 30000);
        const double headroom = 0.002 * c.rate;
        EXPECT_GT (absoluteSumOver (out[0], long (265040 - 2 * headroom - 2), 265041), 0.5) << "one echo, inside the memory";
        EXPECT_EQ (absoluteSumOver (out[0], 1, long (265040 - 2 * headroom - 2)), 0.0) << "at the far end";
        EXPECT_TRUE (testsupport::allFinite (out[0]));
    }
}

TEST (PedalDelayI, TapeHeadsLandAtTheirTimesPlusTheSeededWowForEverySelection)
{
    // Heads at their shortest times (69, 131, 189 ms = 3042.9, 5777.1, 8334.9 samples) plus the
    // block's wow, 8.82 + 13.23 r/32768 samples at the default range, r the first rand of the seed.
    // A small impulse comes out of the saturation inverted with gain 1.3, and the heads are
    // added at half level: each selected head gives -0.65 of it, one sample before its delay
    // (less the 20 Hz high-pass's undershoot and the oversampling filters' ringing outside the few
    // samples summed, a few per cent).
    const float impulseHeight = 0.001f;
    const double heights = -0.65 * 0.99 * impulseHeight;
    const std::array<double, 3> times { { 69.0 * 44.1, 131.0 * 44.1, 189.0 * 44.1 } };
    const std::array<unsigned, 7> selections { { 0b001, 0b010, 0b100, 0b101, 0b011, 0b110, 0b111 } };
    // The saturation runs oversampled: its linear-phase steps delay the heads' input by the
    // centre of their impulse response, measured here.
    const long stageLatency = [] {
        OversampledCurve stage (kSoftAsymmetricSaturation);
        stage.design (44100.0f);
        auto response = testsupport::impulse (OversampledCurve::kMaxChunk, 0, 0.001f);
        stage.process (response.data(), OversampledCurve::kMaxChunk);
        return long (std::max_element (response.begin(), response.end(), [] (float a, float b) { return std::fabs (a) < std::fabs (b); })
                     - response.begin());
    }();
    for (uint32_t seed : { 1u, 77u, 2024u })
    {
        ReferenceRand rand { seed };
        const double wow = 8.82 + (22.05 - 8.82) * rand.next() / 32768.0;
        for (size_t selection = 0; selection < selections.size(); ++selection)
        {
            SCOPED_TRACE ("seed " + std::to_string (seed) + ", selection " + std::to_string (selection));
            auto fx = makePedalDelay (44100.0f, 1);
            fx->setParameter (Delay::kHeadSelection, float (selection) * 0.001f + 0.0005f);
            fx->setParameter (Delay::kTapeFeedback, 0.0f);
            fx->setParameter (Delay::kMode, modeValue (Delay::kTape));
            testsupport::processMono (*fx, std::vector<float> (1), 1); // the mode change lands
            fx->seedWow (seed);
            // One block, so one wow: 40000 samples for the heads' glides, then the impulse.
            const int settle = 40000;
            auto in = testsupport::impulse (settle + 9000, settle, impulseHeight);
            const auto whole = testsupport::processMono (*fx, in, int (in.size()));
            const std::vector<float> out (whole.begin() + settle, whole.end());
            EXPECT_EQ (out[0], impulseHeight) << "the dry impulse";
            for (size_t h = 0; h < times.size(); ++h)
            {
                const long at = long (std::lround (times[h] + wow - 1.0)) + stageLatency;
                const double expected = (selections[selection] >> h & 1u) != 0 ? heights : 0.0;
                EXPECT_NEAR (sumOver (out, at - 4, at + 5), expected, 3e-5) << "head " << h + 1 << " near " << at;
            }
        }
    }
}

TEST (PedalDelayI, MultiTapWithEveryHeadOffIsTheDrySignal)
{
    auto fx = makePedalDelay();
    for (int32_t index : { Delay::kHead1Off, Delay::kHead2Off, Delay::kHead3Off, Delay::kHead4Off })
        fx->setParameter (index, 1.0f);
    fx->setParameter (Delay::kMode, modeValue (Delay::kMultiTap));
    const auto left = testsupport::noise (30000, 5, 0.5f);
    const auto right = testsupport::noise (30000, 6, 0.5f);
    const auto out = testsupport::processStereo (*fx, left, right, 256);
    EXPECT_EQ (out[0], left);
    EXPECT_EQ (out[1], right);
}

TEST (PedalDelayI, ReverseSegmentsStartOnCrossingForEvenAndOddDelays)
{
    // Read and write close in by two samples a sample: from the newest sample the read meets the
    // delay point of an even delay after d / 2 samples and crosses that of an odd one after
    // (d + 1) / 2, so segments start that far apart, crossfade included (the incoming read runs
    // backwards during it too). The shared read of every reverse delay.
    for (float delay : { 1000.0f, 1001.0f, 1000.4f })
    {
        SCOPED_TRACE (delay);
        DelayLine line (5000);
        BackwardRead backward;
        std::vector<int> starts;
        bool wasCrossfading = false;
        for (int k = 0; k < 4000; ++k)
        {
            line.write (float (k));
            backward.step (line, delay, 16.0f, 0.0f);
            if (backward.isCrossfading() && ! wasCrossfading)
                starts.push_back (k);
            wasCrossfading = backward.isCrossfading();
        }
        const int expected = int (std::ceil (delay) + 1) / 2;
        ASSERT_GE (starts.size(), 4u);
        for (size_t i = 2; i < starts.size(); ++i)
            EXPECT_EQ (starts[i] - starts[i - 1], expected) << "segment " << i;
    }
}

TEST (PedalDelayI, ReverseShapesTheCrossfadeFromLinearToSquared)
{
    DelayLine line (100);
    for (float shape : { 0.0f, 1.0f })
    {
        BackwardRead backward;
        line.restart();
        std::vector<float> gains;
        for (int k = 0; k < 60; ++k)
        {
            line.write (1.0f);
            const auto taps = backward.step (line, 20.0f, 8.0f, shape);
            if (backward.isCrossfading() || taps.incomingGain > 0.0f)
                gains.push_back (taps.incomingGain);
        }
        ASSERT_GE (gains.size(), 8u);
        for (size_t k = 0; k < 8; ++k)
            EXPECT_FLOAT_EQ (gains[k], shape == 0.0f ? float (k) / 8.0f : float (k * k) / 64.0f) << k;
    }
}

TEST (PedalDelayI, ReversePassesDryAndWetThroughTheShiftersAndStartsSilent)
{
    // At the default pitch the shifters only delay: the dry signal comes out late by their
    // latency, nothing (not an older block) before it, and the reversed echoes follow.
    auto fx = makePedalDelay (44100.0f, 1);
    fx->setParameter (Delay::kTimeA, 0.0f); // 0.1 s: segments of 2205 samples
    fx->setParameter (Delay::kFeedbackA, 0.0f);
    fx->setParameter (Delay::kLevel, 0.0f);
    testsupport::processMono (*fx, testsupport::noise (4096, 2, 0.5f), 512); // old audio in the shifters
    fx->setParameter (Delay::kMode, modeValue (Delay::kReverse));
    const auto tone = testsupport::sine (441.0, 44100.0, 44100, 0.5);
    const auto out = testsupport::processMono (*fx, tone, 512);
    size_t first = 0;
    while (first < out.size() && out[first] == 0.0f)
        ++first;
    EXPECT_GT (first, 100u) << "the shifter's latency is silence";
    EXPECT_LT (first, 8000u);
    const double level = testsupport::amplitudeAt (out, 441.0, 44100.0, 22050);
    EXPECT_NEAR (testsupport::toDb (level / 0.5), -0.1, 0.5) << "the dry tone, through the 3 kHz low-pass";

    fx->setParameter (Delay::kLevel, 1.0f);
    const auto withEcho = testsupport::processMono (*fx, tone, 512);
    EXPECT_TRUE (testsupport::allFinite (withEcho));
    EXPECT_GT (testsupport::rms (withEcho), 1.2 * testsupport::rms (out)) << "the reversed echo adds";
}

TEST (PedalDelayKit, SoftAsymmetricSaturationInvertsSmallSignalsAndFlattensAtItsClamps)
{
    AudioNonLinearCurve curve;
    kSoftAsymmetricSaturation.applyTo (curve);
    const auto reference = [] (double x) {
        const double u = std::clamp (0.5 * x, -0.4534, 0.4966);
        return 2.0 * (-1.3 * u - 1.1 * u * u + 1.8 * u * u * u + 2.166 * u * u * u * u);
    };
    struct Point
    {
        float x;
        double y;
    };
    for (const Point& p : { Point { 0.001f, -0.0013 }, Point { -0.001f, 0.0013 }, Point { 5.0f, -1.129 }, Point { -5.0f, 0.574 } })
    {
        float y = 0.0f;
        curve.processPolynomial (&p.x, &y, 1);
        EXPECT_NEAR (y, p.y, 1e-3 * std::max (1.0, std::fabs (p.y * 1000.0))) << p.x;
        EXPECT_NEAR (y, reference (double (p.x)), 1e-5) << p.x;
    }
    // Both clamp points sit where the polynomial is flat: the slope there is nearly 0.
    for (double edge : { -0.9068, 0.9932 })
        EXPECT_NEAR ((reference (edge) - reference (edge - 1e-3 * (edge > 0 ? 1 : -1))) / 1e-3, 0.0, 0.02) << edge;
}

TEST (PedalDelayKit, SoftAsymmetricSaturationFoldsLittleOversampled)
{
    // Full drive of the phaser's stage (+10 dB) on a 0 dB tone near 2.8 kHz: well into both flat
    // ends of the curve.
    constexpr int kFrame = 8192, kCycles = 523;
    const auto x = testsupport::binCentredSine (kCycles, kFrame, 2, std::pow (10.0, 10.0 / 20.0));
    AudioNonLinearCurve curve;
    kSoftAsymmetricSaturation.applyTo (curve);
    std::vector<float> plain (x.size()), smoothed (x.size());
    curve.processPolynomial (x.data(), plain.data(), uint32_t (x.size()));
    float previous = 0.0f;
    curve.processPolynomialAntiderivative (x.data(), smoothed.data(), uint32_t (x.size()), previous);
    std::vector<float> raised (x);
    OversampledCurve oversampled (kSoftAsymmetricSaturation);
    oversampled.design (44100.0f);
    for (size_t offset = 0; offset < raised.size(); offset += OversampledCurve::kMaxChunk)
        oversampled.process (raised.data() + offset, uint32_t (std::min (raised.size() - offset, size_t (OversampledCurve::kMaxChunk))));
    const auto folded = [&] (const std::vector<float>& y) {
        return testsupport::aliasLevelDb (testsupport::splitHarmonics (y, kFrame, kFrame, kCycles, 44100.0, 20000.0));
    };
    const double plainDb = folded (plain), smoothedDb = folded (smoothed), raisedDb = folded (raised);
    std::cout << "[ soft saturation ] folded " << plainDb << " dB plain, " << smoothedDb << " dB anti-derived, "
              << raisedDb << " dB oversampled\n";
    EXPECT_LT (smoothedDb, plainDb - 6.0);
    EXPECT_LT (raisedDb, -60.0) << "what the phaser drive and the tape input run";
}

TEST (PedalDelayKit, ControlGridStepsAtItsOwnLengthAcrossBlocks)
{
    for (int32_t length : { ControlGrid::kStep, ControlGrid::kVoicingStep, int32_t (5) })
    {
        SCOPED_TRACE (length);
        ControlGrid grid (length);
        std::vector<int> steps;
        int position = 0;
        for (int block : { 3, 700, 1, 64, 1300 })
        {
            grid.run (block, [&] { steps.push_back (position); }, [&] (int32_t, int32_t n) { position += n; });
        }
        ASSERT_FALSE (steps.empty());
        for (size_t k = 0; k < steps.size(); ++k)
            EXPECT_EQ (steps[k], int (k) * length);
    }
}

TEST (PedalDelayI, LineModesDoNotDependOnBlockSizes)
{
    for (int32_t mode : { Delay::kDigital, Delay::kAnalog, Delay::kStereo, Delay::kPingpong })
    {
        SCOPED_TRACE (mode);
        const auto left = testsupport::noise (20000, 11, 0.5f);
        const auto right = testsupport::noise (20000, 12, 0.5f);
        std::vector<std::vector<float>> outputs;
        for (int block : { 20000, 1, 7, 64, 813 })
        {
            auto fx = makePedalDelay();
            fx->setParameter (Delay::kMode, modeValue (mode));
            fx->setParameter (Delay::kTimeA, 0.01f);
            fx->setParameter (Delay::kTimeB, 0.03f);
            fx->setParameter (Delay::kDepth, 0.7f);
            fx->setParameter (Delay::kRate, 0.8f);
            testsupport::processStereo (*fx, std::vector<float> (1), std::vector<float> (1), 1);
            const auto out = testsupport::processStereo (*fx, left, right, block);
            outputs.push_back (out[0]);
            outputs.push_back (out[1]);
        }
        for (size_t k = 2; k < outputs.size(); ++k)
            EXPECT_EQ (outputs[k], outputs[k % 2]) << "split " << k / 2;
    }
}

TEST (PedalDelayI, NoAllocationWhileProcessingAnyModeOrChangingIt)
{
    auto fx = makePedalDelay();
    const auto noise = testsupport::noise (4096, 3, 0.5f);
    std::vector<std::vector<float>> in { noise, noise }, out (2, std::vector<float> (noise.size()));
    float* inPtr[2] = { in[0].data(), in[1].data() };
    float* outPtr[2] = { out[0].data(), out[1].data() };
    testsupport::AllocationCounter allocations;
    for (int32_t mode = 0; mode < Delay::kNumModes; ++mode)
    {
        fx->setParameter (Delay::kMode, modeValue (mode));
        for (int32_t n : { 512, 1, 1000 })
        {
            ProcessBlock block { 2, n, inPtr, outPtr, inPtr };
            fx->process (block);
        }
    }
    EXPECT_EQ (allocations.count(), 0);
}

namespace
{
using DelayII = FxZuntPedalDelayII;

std::unique_ptr<DelayII> makeClusterDelay (float rate = 44100.0f)
{
    auto fx = std::make_unique<DelayII>();
    fx->setSampleRate (rate);
    fx->updateSampleRate();
    testsupport::powerOnAndSettle (*fx, 1);
    return fx;
}

/** The output filters of the cluster delay written from their textbook forms, in double: a
    one-pole low-pass y = (1 - e) x + e y1 with e = exp(-2 pi f / fs), then the leaky high-pass
    y = g (y1 + x - x1) with g = exp(-2 pi f / fs). */
struct ReferenceOutputFilters
{
    double e, g, lowY = 0.0, highX = 0.0, highY = 0.0;
    ReferenceOutputFilters (double lowHz, double highHz, double rate)
        : e (std::exp (-2.0 * kPi * lowHz / rate)), g (std::exp (-2.0 * kPi * highHz / rate))
    {
    }
    double operator() (double x)
    {
        lowY = (1.0 - e) * x + e * lowY;
        highY = g * (highY + lowY - highX);
        highX = lowY;
        return highY;
    }
    /** The input that gave y, for an output made by these filters (their exact inverse). */
    double invert (double y)
    {
        const double low = highX + y / g - highY;
        highY = y;
        highX = low;
        const double x = (low - e * lowY) / (1.0 - e);
        lowY = low;
        return x;
    }
};

/** x rounded to `bits` significant bits, to nearest. */
double roundToBits (double x, int bits)
{
    if (x == 0.0)
        return 0.0;
    int exponent = 0;
    const double mantissa = std::frexp (x, &exponent);
    return std::ldexp (std::round (std::ldexp (mantissa, bits)), exponent - bits);
}
} // namespace

TEST (PedalDelayII, DefaultsPassTheInputRaisedBy2Point5dBAt13BitsThroughTheOutputFilters)
{
    auto fx = makeClusterDelay();
    // The wet path's makeup glides in from 0 at 1 % a sample; here it has arrived.
    testsupport::processMono (*fx, std::vector<float> (8192), 512);
    EXPECT_EQ (fx->getParameterText (DelayII::kBits), L"11Bit");
    EXPECT_EQ (fx->getParameterText (DelayII::kMixLaw), L"Dry/Wet");
    EXPECT_EQ (fx->getParameterText (DelayII::kLowpass), L"8000.00Hz");
    EXPECT_EQ (fx->getParameterText (DelayII::kInputGain), L"1.33");
    const auto in = testsupport::noise (4000, 9, 0.5f);
    const auto out = testsupport::processMono (*fx, in, 333);
    // Undo the output filters, then look at the grid the samples lie on: every one on the grid of
    // 13 significant bits (within the makeup's rest 3e-6 short of 1), only about half on that of
    // 12, and each within one 13-bit step of the raised input.
    const double gain = std::pow (10.0, 2.5 / 20.0);
    ReferenceOutputFilters filters (8000.0, 20.0, 44100.0);
    int on13 = 0, on12 = 0, near = 0, counted = 0;
    for (size_t i = 0; i < in.size(); ++i)
    {
        const double u = filters.invert (double (out[i]));
        const double raised = double (float (gain) * in[i]);
        if (std::fabs (raised) < 0.25)
            continue; // where a 13-bit step (3e-5 and up) stands well above the slack
        ++counted;
        const double slack = 5e-6 * std::fabs (u) + 2e-6;
        on13 += std::fabs (u - roundToBits (u, 13)) <= slack ? 1 : 0;
        on12 += std::fabs (u - roundToBits (u, 12)) <= slack ? 1 : 0;
        int exponent = 0;
        std::frexp (raised, &exponent);
        near += std::fabs (u - raised) <= std::ldexp (1.0, exponent - 13) + slack ? 1 : 0;
    }
    EXPECT_GT (counted, 2000);
    EXPECT_EQ (on13, counted);
    EXPECT_LT (on12, counted * 6 / 10);
    EXPECT_EQ (near, counted);
}

TEST (PedalDelayII, DuckingRatiosTakeTheirShareOfEveryDecibelAboveTheThreshold)
{
    // Threshold -50 dB; a 1 kHz tone at -20 and at -10 dB: the wet path rises by 10 / ratio dB.
    struct RatioCase
    {
        float value;
        double ratio;
    };
    for (const RatioCase& c : { RatioCase { 0.0f, 1.0 }, RatioCase { 0.1f, 4.0 }, RatioCase { 0.5f, 12.0 }, RatioCase { 0.9f, 50.0 } })
    {
        SCOPED_TRACE (c.ratio);
        std::array<double, 2> levels {};
        for (size_t k = 0; k < 2; ++k)
        {
            auto fx = makeClusterDelay();
            fx->setParameter (DelayII::kRatio, c.value);
            const double amplitude = k == 0 ? 0.1 : std::sqrt (0.1);
            const auto out = testsupport::processMono (*fx, testsupport::sine (1000.0, 44100.0, 88200, amplitude), 512);
            levels[k] = testsupport::toDb (testsupport::amplitudeAt (out, 1000.0, 44100.0, 44100));
        }
        EXPECT_NEAR (levels[1] - levels[0], 10.0 / c.ratio, 0.05);
    }
}

TEST (PedalDelayII, EchoClusterEndsAtTheSumOfTheLineLengthsAtEveryRate)
{
    // The longest path runs through all six lines: 298 + 1034 + 942 + 284 + 86 + 208 = 2852
    // samples at 44.1 kHz; at 96 and 192 kHz the lengths scale (truncated) to sums of 6205 and
    // 12414. Inverting the output filters gives back the signal before them.
    struct RateCase
    {
        float rate;
        long end;
    };
    for (const RateCase& c : { RateCase { 44100.0f, 2852 }, RateCase { 96000.0f, 6205 }, RateCase { 192000.0f, 12414 } })
    {
        SCOPED_TRACE (c.rate);
        auto fx = makeClusterDelay (c.rate);
        fx->setParameter (DelayII::kEchoLevel, 1.0f);
        const auto out = testsupport::processMono (*fx, testsupport::impulse (int (c.end) + 2000), 512);
        ReferenceOutputFilters filters (8000.0, 20.0, double (c.rate));
        std::vector<double> before;
        for (float y : out)
            before.push_back (filters.invert (double (y)));
        EXPECT_GT (std::fabs (before[size_t (c.end)]), 1e-4) << "the last echo";
        double after = 0.0;
        for (size_t i = size_t (c.end) + 1; i < before.size(); ++i)
            after = std::max (after, std::fabs (before[i]));
        EXPECT_LT (after, 1e-5) << "nothing after it";
    }
}

TEST (PedalDelayII, MixLawsPassTheDrySignalAtTheirEnds)
{
    struct LawCase
    {
        float law;
        float mix;
    };
    const auto in = testsupport::noise (5000, 4, 0.5f);
    for (const LawCase& c : { LawCase { 0.0f, 1.0f }, LawCase { 1.0f, 0.0f } })
    {
        SCOPED_TRACE (c.law);
        auto fx = makeClusterDelay();
        fx->setParameter (DelayII::kMixLaw, c.law);
        fx->setParameter (DelayII::kMix, c.mix);
        fx->setParameter (DelayII::kEchoLevel, 1.0f);
        const auto out = testsupport::processMono (*fx, in, 100);
        ReferenceOutputFilters filters (8000.0, 20.0, 44100.0);
        double error = 0.0;
        for (size_t i = 0; i < in.size(); ++i)
            error = std::max (error, std::fabs (filters (double (in[i])) - double (out[i])));
        EXPECT_LT (error, 1e-5);
    }
}

TEST (PedalDelayII, ResultDoesNotDependOnBlockSizesAndNeverAllocates)
{
    const auto in = testsupport::noise (12000, 8, 0.5f);
    auto reference = makeClusterDelay();
    reference->setParameter (DelayII::kEchoLevel, 0.7f);
    reference->setParameter (DelayII::kRatio, 0.9f);
    reference->setParameter (DelayII::kMix, 0.4f);
    const auto whole = testsupport::processMono (*reference, in, int (in.size()));
    for (int block : { 1, 7, 64, 813 })
    {
        auto fx = makeClusterDelay();
        fx->setParameter (DelayII::kEchoLevel, 0.7f);
        fx->setParameter (DelayII::kRatio, 0.9f);
        fx->setParameter (DelayII::kMix, 0.4f);
        testsupport::AllocationCounter allocations;
        const auto split = testsupport::processMono (*fx, in, block);
        EXPECT_LE (allocations.count(), 2) << "only the harness's two output vectors";
        EXPECT_EQ (split, whole) << block;
    }
}
