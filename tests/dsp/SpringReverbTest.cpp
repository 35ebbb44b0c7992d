// The spring reverb kit (allpass sections, rate mapping, the spring core) and the spring models.

#include "FxHarness.h"
#include "TestSignals.h"

#include "effects/reverb/Fx63Spring.h"
#include "effects/reverb/SpringAllPass.h"
#include "effects/reverb/SpringRateMap.h"
#include "effects/reverb/fxRCM2RDualSpring.h"
#include "effects/reverb/springrevb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>
#include <random>

using namespace DSPLib;

namespace
{
constexpr double kPi = 3.14159265358979323846;

/** |H(e^jw)| of b0 + b1 z⁻¹ + b2 z⁻² over 1 + a1 z⁻¹ + a2 z⁻², evaluated directly. */
double magnitudeAt (const SpringRateMap& c, double hz, double rate)
{
    // z1 stands for one sample of delay at this frequency. At 0 Hz it is 1, and the result becomes
    // the sum of the b's over the sum of the a's, the DC gain.
    const std::complex<double> z1 = std::polar (1.0, -2.0 * kPi * hz / rate);
    const std::complex<double> z2 = z1 * z1;
    return std::abs ((c.b0 + c.b1 * z1 + c.b2 * z2) / (1.0 + c.a1 * z1 + c.a2 * z2));
}

std::unique_ptr<Fx63Spring> makeSpring (float rate)
{
    auto fx = std::make_unique<Fx63Spring>();
    // The rate goes in before the switch-on, so the settling already runs at the rate under test
    // and callers get a spring past its start.
    fx->setSampleRate (rate);
    fx->updateSampleRate();
    testsupport::powerOnAndSettle (*fx, 2);
    return fx;
}

/** First index at or after from whose magnitude exceeds threshold, or -1. */
int onsetAfter (const std::vector<float>& s, size_t from, double threshold)
{
    // The comparison is strict: with threshold 0 this finds the first sample that is not exactly
    // zero.
    for (size_t i = from; i < s.size(); ++i)
        if (std::abs (s[i]) > threshold)
            return int (i);
    return -1;
}

// Sum of squares over the half-open range from..to; an end beyond the signal is cut to its length.
double energy (const std::vector<float>& s, size_t from, size_t to)
{
    double sum = 0.0;
    for (size_t i = from; i < std::min (to, s.size()); ++i)
        sum += double (s[i]) * double (s[i]);
    return sum;
}
} // namespace

// An allpass has gain 1 at every frequency, so by Parseval its impulse response has the energy of
// the impulse, 1. The 20000 samples are there to hold practically the whole tail.
TEST (SpringAllPass, UnitImpulseEnergyIsOneAndBlocksMaySplitOrShareMemory)
{
    sprAllPassLive whole, split, inPlace;
    for (auto* section : { &whole, &split, &inPlace })
        section->setAllpass (-1.95873, 0.988637);
    const auto input = testsupport::impulse (20000);

    std::vector<float> a (input.size()), b (input.size());
    whole.processBlock (input.data(), a.data(), int32_t (input.size()));
    // The empty block must leave the state alone; then 777 and 19223 samples follow, with the
    // filter state carried from one call to the next.
    split.processBlock (input.data(), b.data(), 0);
    split.processBlock (input.data(), b.data(), 777);
    split.processBlock (input.data() + 777, b.data() + 777, int32_t (input.size()) - 777);
    std::vector<float> c (input);
    // Source and destination are the same memory, so each input sample has to be read before its
    // output overwrites it.
    inPlace.processBlock (c.data(), c.data(), int32_t (c.size()));

    EXPECT_EQ (a, b);
    EXPECT_EQ (a, c);
    EXPECT_NEAR (energy (a, 0, a.size()), 1.0, 1e-5);
}

TEST (SpringRateMap, MovedDesignKeepsItsResponseInHertz)
{
    // The spring's input low-pass, notches and peak as made for 44.1 kHz. Near the new Nyquist the
    // low-pass stop band sits about 1.2 dB lower (its zero at Nyquist is nearer).
    const SpringRateMap designs[] {
        { 0.03733818, 0.07467636, 0.03733818, -1.60109, 0.66837 },
        { 0.9752682, -1.5889428, 0.9668988, -1.59053, 0.9441 },
        { 0.9394374, -1.390719, 0.9331548, -1.39211, 0.87447 },
        { 1.0247076, -1.2297024, 0.947607, -1.23094, 0.97427 },
    };
    for (const auto& design : designs)
    {
        // Equal rates must hand the coefficient back bit for bit, not just within rounding.
        const SpringRateMap same = SpringRateMap::map (design, 44100.0, 44100.0);
        EXPECT_EQ (same.a1, design.a1);
        const SpringRateMap moved = SpringRateMap::map (design, 44100.0, 32000.0);
        // The gain at 0 Hz has no frequency to shift, hence the tight bound. For the first design
        // it is 0.14935 / 0.06728, about 2.22, at both rates.
        EXPECT_NEAR (magnitudeAt (moved, 0.0, 32000.0), magnitudeAt (design, 0.0, 44100.0), 1e-9);
        // The last three frequencies lie at the pole frequencies of the last three designs. The
        // second design's pole angle is acos(1.59053 / (2 * sqrt(0.9441))), about 35.07 degrees,
        // which is 4296 Hz at 44.1 kHz. A notch or peak that moved in hertz would show here.
        for (double hz : { 200.0, 1000.0, 3000.0, 4300.0, 5150.0, 6300.0 })
            EXPECT_NEAR (testsupport::toDb (magnitudeAt (moved, hz, 32000.0)),
                         testsupport::toDb (magnitudeAt (design, hz, 44100.0)), 1.5)
                << hz << " Hz";
    }
}

TEST (SpringReverb, MixZeroIsBitExactDry)
{
    auto fx = makeSpring (44100.0f);
    fx->setParameter (Fx63Spring::kMix, 0.0f);
    // The two sides carry different noise, so swapped or mixed channels would fail.
    const auto left = testsupport::noise (20000, 11, 0.5f);
    const auto right = testsupport::noise (20000, 12, 0.5f);
    const auto out = testsupport::processStereo (*fx, left, right, 256);
    // Mix was changed after the switch-on had settled and the comparison starts at sample 0, so
    // the new value must act at once, without a ramp.
    EXPECT_EQ (out[0], left);
    EXPECT_EQ (out[1], right);
}

TEST (SpringReverb, LoopAnswersAfterTheLoopDelayAndAgainEveryPass)
{
    // The unit's voicing has a loop delay of 2670 samples: the spring answers 2669 samples after
    // the input, at the spring's own rate (half the rate from 88.2 kHz on).
    struct Case
    {
        float rate;
        int springStep;
    };
    for (const Case& c : { Case { 44100.0f, 1 }, Case { 48000.0f, 1 }, Case { 88200.0f, 2 }, Case { 96000.0f, 2 } })
    {
        auto fx = makeSpring (c.rate);
        springrevb& core = fx->getCore();
        EXPECT_EQ (core.getLoopDelay(), 2670);
        core.setParameter (springrevb::kRoomWet, 0.0f); // room muted: only the spring is heard
        const auto input = testsupport::impulse (30000);
        const auto out = testsupport::processStereo (*fx, input, input, 100);
        std::vector<float> wet (out[0]);
        // Takes off the dry impulse, which passes at gain 1. The onset search below has threshold
        // 0, so any remainder at sample 0 would be taken for the spring's answer.
        wet[0] -= 1.0f;

        const int first = 2669 * c.springStep;
        const int firstOnset = onsetAfter (wet, 0, 0.0);
        EXPECT_EQ (firstOnset, first) << c.rate;
        double peak = 0.0;
        for (float v : wet)
            peak = std::max (peak, double (std::abs (v)));
        // The second arrival has gone through the loop delay twice and kPassLength once: 5338 +
        // kPassLength spring samples, doubled where the spring runs at half rate.
        const int second = (2669 + 2669 + springrevb::kPassLength) * c.springStep;
        // The search starts 400 spring samples after the first arrival to step over its body, and
        // its threshold is relative to the peak because a small residue may remain in between.
        const int secondOnset = onsetAfter (wet, size_t (first + 400 * c.springStep), 1e-3 * peak);
        EXPECT_EQ (secondOnset, second) << c.rate;
        // Between the two arrivals the loop is quiet.
        EXPECT_LT (energy (wet, size_t (first + 400 * c.springStep), size_t (second)),
                   1e-4 * energy (wet, size_t (second), size_t (second + 3000 * c.springStep)))
            << c.rate;
    }
}

TEST (SpringReverb, OddBlocksAtHalfRateHoldTheLastSpringSample)
{
    // Any block split gives the same output at 96 kHz, where the spring runs on every second sample.
    auto whole = makeSpring (96000.0f);
    auto odd = makeSpring (96000.0f);
    const auto signal = testsupport::noise (40000, 21, 0.3f);
    const auto a = testsupport::processStereo (*whole, signal, signal, 128);
    // Blocks of 127 end in the middle of the spring's two-sample step, blocks of 128 do not, so
    // the position within the step has to survive from call to call.
    const auto b = testsupport::processStereo (*odd, signal, signal, 127);
    ASSERT_TRUE (testsupport::allFinite (b[0]));
    for (size_t i = 0; i < a[0].size(); ++i)
        ASSERT_NEAR (a[0][i], b[0][i], 1e-6) << i;
    // The output must be louder than the input; otherwise a plain dry path would pass the
    // comparison above.
    EXPECT_GT (testsupport::rms (b[0]), testsupport::rms (signal) * 1.01);
}

TEST (SpringReverb, TextsShowTheirUnits)
{
    // No rate is set and nothing is switched on: the texts come from the default values alone.
    springrevb core;
    EXPECT_EQ (core.getParameterText (springrevb::kMix), L"50%");
    EXPECT_EQ (core.getParameterText (springrevb::kType), L"Reverb Twin");
    EXPECT_EQ (core.getParameterText (springrevb::kToneFreq), L"2000Hz");
    EXPECT_EQ (core.getParameterText (springrevb::kLoopDelay), L"2500");
}

namespace
{
std::unique_ptr<fxRCM2RDualSpring> makeDual (float rate)
{
    auto fx = std::make_unique<fxRCM2RDualSpring>();
    fx->setSampleRate (rate);
    fx->updateSampleRate();
    testsupport::powerOnAndSettle (*fx, 2);
    return fx;
}

/** Analog second-order high-pass magnitude in dB. */
double highpassDb (double f, double f0, double q)
{
    // At f = f0 the root shrinks to 1 / q and the magnitude is q itself: about -3.1 dB for q =
    // 0.7.
    const double r = f / f0;
    return testsupport::toDb (r * r / std::sqrt ((1.0 - r * r) * (1.0 - r * r) + (r / q) * (r / q)));
}
} // namespace

TEST (DualSpring, LinkMakesEitherSideFollowTheOther)
{
    using P = fxRCM2RDualSpring;
    struct Case
    {
        int32_t moved;
        int32_t follower;
    };
    for (const Case& c : { Case { P::kDelay1, P::kDelay2 }, Case { P::kDelay2, P::kDelay1 }, Case { P::kTone2, P::kTone1 } })
    {
        auto fx = makeDual (44100.0f);
        fx->setParameter (P::kLink, 1.0f);
        // The move follows the link with no block in between. When spring 2 is the moved side its
        // value must still win over the copy of spring 1 that linking makes.
        fx->setParameter (c.moved, 0.25f);
        testsupport::processStereo (*fx, std::vector<float> (64), std::vector<float> (64), 64);
        EXPECT_FLOAT_EQ (fx->getParameter (c.follower), 0.25f) << c.moved;
        EXPECT_EQ (fx->getCore (0).getLoopDelay(), fx->getCore (1).getLoopDelay());
    }

    // Off: independent sides. On: spring 1's settings are copied onto spring 2.
    auto fx = makeDual (44100.0f);
    fx->setParameter (P::kDelay1, 0.9f);
    fx->setParameter (P::kRoomSize1, 0.1f);
    testsupport::processStereo (*fx, std::vector<float> (64), std::vector<float> (64), 64);
    // Delay 2 has not been set by anyone here, so this is its default.
    EXPECT_FLOAT_EQ (fx->getParameter (P::kDelay2), 0.534f);
    EXPECT_NE (fx->getCore (0).getLoopDelay(), fx->getCore (1).getLoopDelay());
    fx->setParameter (P::kLink, 1.0f);
    testsupport::processStereo (*fx, std::vector<float> (64), std::vector<float> (64), 64);
    EXPECT_FLOAT_EQ (fx->getParameter (P::kDelay2), 0.9f);
    EXPECT_FLOAT_EQ (fx->getParameter (P::kRoomSize2), 0.1f);
    // The parameter's 0..1 maps to 0.01..0.60 before it becomes a delay: 0.9 gives 0.541.
    EXPECT_EQ (fx->getCore (1).getLoopDelay(), springrevb::loopDelayOf (float (0.01 + 0.59 * 0.9)));
}

TEST (DualSpring, SpringCountThresholdsAndTexts)
{
    struct Case
    {
        float value;
        int count;
    };
    // Both limits belong to the middle choice: 0.3 and 0.7 give 3 springs, 0.29 gives 2 and 0.71
    // gives 4.
    for (const Case& c : { Case { 0.0f, 2 }, Case { 0.29f, 2 }, Case { 0.3f, 3 }, Case { 0.7f, 3 }, Case { 0.71f, 4 }, Case { 1.0f, 4 } })
    {
        EXPECT_EQ (fxRCM2RDualSpring::springCountOf (c.value), c.count) << c.value;
        fxRCM2RDualSpring fx;
        fx.setParameter (fxRCM2RDualSpring::kSprings1, c.value);
        EXPECT_EQ (fx.getParameterText (fxRCM2RDualSpring::kSprings1), std::to_wstring (c.count));
    }
    fxRCM2RDualSpring fx;
    // Halfway already counts as on.
    fx.setParameter (fxRCM2RDualSpring::kLink, 0.5f);
    EXPECT_EQ (fx.getParameterText (fxRCM2RDualSpring::kLink), L"ON");
}

TEST (DualSpring, LowCutFollowsARateChange)
{
    // The low cut acts on the whole output, so the ratio of the output with the cut at 150 Hz to
    // the output with it at 20 Hz is the ratio of the two high-passes.
    for (float rate : { 44100.0f, 96000.0f })
    {
        std::vector<std::vector<float>> outs;
        // The order matters below: outs[0] has the cut at 150 Hz, outs[1] at 20 Hz.
        for (float cut : { 1.0f, 0.0f })
        {
            auto fx = std::make_unique<fxRCM2RDualSpring>(); // made at 44.1 kHz, then moved
            // The cut is set before the rate changes, so its coefficients must be designed again.
            // Those for 44.1 kHz run at 96 kHz would put the corner at 150 * 96 / 44.1, about 327
            // Hz.
            fx->setParameter (fxRCM2RDualSpring::kLowCut1, cut);
            fx->setSampleRate (rate);
            fx->updateSampleRate();
            testsupport::powerOnAndSettle (*fx, 1);
            outs.push_back (testsupport::processMono (*fx, testsupport::sine (150.0, rate, int (rate * 2.0), 0.3), 256));
        }
        // The first of the two seconds is left out of the measurement so that start-up transients
        // have died away.
        const size_t from = size_t (rate * 1.0);
        const double measured = testsupport::toDb (testsupport::amplitudeAt (outs[0], 150.0, rate, from)
                                                   / testsupport::amplitudeAt (outs[1], 150.0, rate, from));
        // The expected ratio is about -3.09 dB: -3.10 dB at the corner, less the -0.005 dB that
        // the 20 Hz cut still takes at 150 Hz.
        EXPECT_NEAR (measured, highpassDb (150.0, 150.0, 0.7) - highpassDb (150.0, 20.0, 0.7), 0.15) << rate;
    }
}

TEST (DualSpring, RoomsRetuneAtANewRateAndStayDistinct)
{
    auto fx = makeDual (48000.0f);
    revmodel& a = fx->getCore (0).getRoom();
    revmodel& b = fx->getCore (1).getRoom();
    // Spring 2's left network runs on the right-hand tunings.
    EXPECT_EQ (b.getCombLength (0, 0), a.getCombLength (1, 0));
    EXPECT_NE (b.getCombLength (0, 0), a.getCombLength (0, 0));
    revmodel reference;
    // A bare room given the rate by hand supplies the expected length, which shows that the effect
    // passes its own rate on to its rooms.
    reference.setBufferLengths (48000);
    EXPECT_EQ (a.getCombLength (0, 0), reference.getCombLength (0, 0));
}

TEST (DualSpring, MetersReadTheirChannelAndAMonoBlockLeavesChannelOne)
{
    auto fx = makeDual (44100.0f);
    float level = 0.0f;
    // There are meters for channels 0 and 1 only, and a buffer smaller than the 4 bytes of a float
    // is refused.
    EXPECT_FALSE (fx->readData (2, &level, 4));
    EXPECT_FALSE (fx->readData (0, &level, 3));
    EXPECT_EQ (fx->readDataSize (1), 4);

    const auto loud = testsupport::sine (440.0, 44100.0, 44100, 0.5);
    testsupport::processStereo (*fx, loud, std::vector<float> (loud.size()), 256);
    float left = 0.0f, right = 0.0f;
    ASSERT_TRUE (fx->readData (0, &left, 4));
    ASSERT_TRUE (fx->readData (1, &right, 4));
    EXPECT_GT (left, -10.0f);
    EXPECT_FLOAT_EQ (right, -20.0f); // silence sinks to the bottom of the range

    // One second of silence on one channel must bring the left meter from above -10 down to -20,
    // while the right one keeps its last reading.
    testsupport::processMono (*fx, std::vector<float> (44100), 256);
    float rightAfter = 0.0f;
    fx->readData (1, &rightAfter, 4);
    EXPECT_EQ (rightAfter, right);
    fx->readData (0, &left, 4);
    EXPECT_FLOAT_EQ (left, -20.0f);
}
