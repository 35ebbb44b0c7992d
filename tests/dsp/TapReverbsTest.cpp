/*
 * Tests the reverbs whose early reflections come from a six-tap recirculating line, and the line
 * itself. The line is held against a plain recursion written here; the reverbs run either by id
 * inside a Rig or as concrete classes where a test needs their getters. Many tests run two
 * instances through the same signal and differ in one thing, such as a setting or the block sizes,
 * then compare sample by sample. The ambient reverb's octave shimmer is judged by its spectrum,
 * through setUpAmbient and octaveLevels. The trace sink is one shared instance, so the test that
 * uses it empties it first and restores its printer.
 */
#include "AllocationCounter.h"
#include "FxHarness.h"
#include "SampleRateScope.h"
#include "TestSignals.h"

#include "effects/reverb/FxDigitalReverb.h"
#include "effects/reverb/FxFreeverb.h"
#include "effects/reverb/FxRevbAcoustic.h"
#include "effects/reverb/fxAmbientReverb.h"
#include "effects/reverb/fxFreeverbSpring.h"
#include "framework/EarlyReflectionLine.h"
#include "framework/MultiChannelFx.h"
#include "framework/TraceSink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace DSPLib;
using testsupport::powerOnAndSettle;
using testsupport::processChannels;

namespace
{
using Channels = std::vector<std::vector<float>>;

/** One effect by id as the engine holds it, at a rate, with a channel count, switched on and settled. */
struct Rig
{
    // Channel count and rate come first, so the settings land on an effect already at its final
    // rate; settling comes last, so a run starts from the requested values and not from the way to
    // them.
    Rig (const std::string& id, int channelCount, float rate, const std::vector<std::pair<int, float>>& settings = {})
        : fx (id), channels (channelCount)
    {
        fx.setNumChannels (channelCount);
        fx.setSampleRate (rate);
        fx.updateSampleRate();
        for (const auto& [index, value] : settings)
            fx.setParameter (index, value);
        powerOnAndSettle (fx, channelCount);
    }

    // Feeds the same signal to each channel. The effect keeps its state between calls, so a second
    // run starts with the tail of the first; tests use this to warm a reverb up or to cut one
    // signal into pieces.
    Channels run (const std::vector<float>& signal, int blockSize = 128, bool inPlace = false)
    {
        return processChannels (fx, Channels (size_t (channels), signal), blockSize, inPlace);
    }

    MultiChannelFx fx;
    int channels;
};

/** The line's response to a unit impulse from its description alone: six weighted taps into a
    ring of 2048 that takes back feedback times their sum. */
std::vector<double> referenceLine (const std::array<int, 6>& delays, double feedback, int length)
{
    // The weights pair with the delays by index, not by length: the shortest delay, 43, is at
    // index 4 and has weight 0.439657. They add up to 2.7827, so the response dies away only while
    // feedback × 2.7827 stays below 1; 0.35 gives 0.974.
    const std::array<double, 6> weights { 0.490154, 0.48868, 0.47646, 0.463416, 0.439657, 0.424322 };
    std::vector<double> early (size_t (length), 0.0), line (size_t (length), 0.0);
    for (int n = 0; n < length; ++n)
    {
        // The taps read the line before this sample is written, and reads before the start count
        // as silence. With feedback 0.3 the impulse at 0 gives early[43] = 0.4397, of which 0.1319
        // goes back into the line and returns through the same tap as early[86] = 0.0580.
        for (size_t k = 0; k < 6; ++k)
            if (n >= delays[k])
                early[size_t (n)] += weights[k] * line[size_t (n - delays[k])];
        line[size_t (n)] = (n == 0 ? 1.0 : 0.0) + feedback * early[size_t (n)];
    }
    return early;
}

/** RT60 of an impulse response from its backward-integrated energy, the fall from −5 to −25 dB
    extended to 60 dB. */
double rt60Seconds (const std::vector<float>& response, double rate)
{
    // energy[i] is the energy from sample i to the end; the extra zero element lets the backward
    // sum start without a special case. The curve can't rise, so a threshold once crossed stays
    // crossed, which the raw squared response would not guarantee.
    std::vector<double> energy (response.size() + 1, 0.0);
    for (size_t i = response.size(); i-- > 0;)
        energy[i] = energy[i + 1] + double (response[i]) * double (response[i]);
    const double total = energy[0];
    size_t at5 = 0, at25 = 0;
    for (size_t i = 0; i < response.size(); ++i)
    {
        // The floor of 1e-30 keeps the logarithm finite where the remaining energy is zero.
        const double db = 10.0 * std::log10 (std::max (energy[i] / total, 1e-30));
        // Zero can stand for "not found yet" because index 0 holds the total energy, 0 dB, and so
        // never counts as a crossing.
        if (at5 == 0 && db <= -5.0)
            at5 = i;
        if (db <= -25.0)
        {
            at25 = i;
            break;
        }
    }
    if (at25 == 0)
        return 1e9; // never fell 25 dB inside the window: longer than anything measured here
    // The measured fall is 20 dB, hence the factor 3. If 4410 samples lie between the two
    // crossings at 44.1 kHz, the result is 0.3 s.
    return 3.0 * double (at25 - at5) / rate;
}

struct TapCase
{
    const char* id;
    int channels;
    // True where the tap delays follow the sample rate; otherwise the shortest tap stays at 43
    // samples whatever the rate, so it comes earlier in time at higher rates.
    bool scaled;
};

const std::vector<TapCase> kTapCases {
    { "FreeVerb", 2, false }, { "LIVE.DigitalReverb", 2, true }, { "SpringReverb", 2, false },
    { "LIVE.AmbientReverb", 1, false }, { "RevbRoom", 1, false }, { "AcousticReverb", 2, false },
};

/** Each id's mix index and the index and values of the knob that lengthens its tail. */
struct MixCase
{
    const char* id;
    int mix;
};
const std::vector<MixCase> kMixCases {
    { "FreeVerb", FxFreeverb::kMix }, { "LIVE.DigitalReverb", FxDigitalReverb::kMix }, { "SpringReverb", fxFreeverbSpring::kMix },
    { "LIVE.AmbientReverb", fxAmbientReverb::kMix }, { "RevbRoom", 3 },
};
} // namespace

TEST (EarlyReflectionLine, ImpulseFollowsTheTapsAndTheFeedback)
{
    for (double feedback : { 0.3, 0.35 })
    {
        EarlyReflectionLine line;
        const int length = 6000; // three trips round the ring
        std::vector<float> in (size_t (length), 0.0f), early (size_t (length), 0.0f);
        in[0] = 1.0f;
        line.process (in.data(), early.data(), length, feedback);
        // setDelays has not been called, so this also pins the delays a new line starts with, in
        // tap order.
        const auto reference = referenceLine ({ 149, 517, 471, 142, 43, 104 }, feedback, length);
        for (int i = 0; i < length; ++i)
            ASSERT_NEAR (early[size_t (i)], reference[size_t (i)], 1e-5) << "feedback " << feedback << ", sample " << i;
    }
}

TEST (EarlyReflectionLine, ScaledDelaysFollowTheRateAndStayInsideTheLine)
{
    // Products are cut, not rounded: 96000 × 43 / 44100 = 93.6 gives 93. At 192 kHz the longest
    // would be 2250, beyond the ring of 2048, and is held to 2047. Taps 4 and 1 are the shortest
    // and the longest.
    struct Case
    {
        float rate;
        int shortest; // int (rate · 43 / 44100), by hand
        int longest; // int (rate · 517 / 44100), held to 2047
    };
    for (const Case& c : { Case { 8000.0f, 7, 93 }, Case { 44100.0f, 43, 517 }, Case { 48000.0f, 46, 562 },
                           Case { 96000.0f, 93, 1125 }, Case { 192000.0f, 187, 2047 } })
    {
        EarlyReflectionLine line;
        line.setDelays (EarlyReflectionLine::delaysScaledTo (c.rate));
        EXPECT_EQ (line.getDelay (4), c.shortest) << c.rate;
        EXPECT_EQ (line.getDelay (1), c.longest) << c.rate;
        for (int k = 0; k < EarlyReflectionLine::kNumTaps; ++k)
            EXPECT_LT (line.getDelay (k), EarlyReflectionLine::kLength);
    }
}

TEST (TapReverbs, FirstReflectionOfAnImpulseArrivesAtTheShortestTap)
{
    for (const TapCase& c : kTapCases)
        for (float rate : { 8000.0f, 44100.0f, 96000.0f, 192000.0f })
        {
            // The scope outlives the rig, so the effect is both constructed and run under the rate
            // being tested.
            testsupport::SampleRateScope scope (rate);
            Rig rig (c.id, c.channels, rate);
            // Scaled delays are cut to whole samples as in the line itself: 7 at 8 kHz, 93 at 96
            // kHz, 187 at 192 kHz.
            const int expected = c.scaled ? int (double (rate * 43.0f) / 44100.0) : 43;
            const auto out = rig.run (testsupport::impulse (4096, 0));
            for (const auto& channel : out)
            {
                ASSERT_TRUE (testsupport::allFinite (channel));
                // Sample 0 is skipped because it may carry the dry impulse. From there to the
                // first tap the output has to be exactly zero, so no leftover from settling and no
                // early output of the reverb core can hide.
                for (int i = 1; i < expected; ++i)
                    ASSERT_EQ (channel[size_t (i)], 0.0f) << c.id << " at " << rate << " Hz, sample " << i;
                EXPECT_NE (channel[size_t (expected)], 0.0f) << c.id << " at " << rate << " Hz";
            }
        }
}

TEST (TapReverbs, MixZeroGivesTheDryInputMonoAndStereoInPlaceOrNot)
{
    const auto signal = testsupport::noise (3000, 7, 0.4f);
    for (const MixCase& c : kMixCases)
        for (int channels : { 1, 2 })
            for (bool inPlace : { false, true })
            {
                Rig rig (c.id, channels, 48000.0f, { { c.mix, 0.0f } });
                rig.run (testsupport::noise (2000, 3, 0.4f)); // a tail that mix 0 must hide
                // In place, the output replaces the input, so an effect that wrote its result
                // before it had read the dry sample would fail here. Equality is exact: mix 0 may
                // not leave even a tiny wet share.
                const auto out = rig.run (signal, 100, inPlace);
                for (const auto& channel : out)
                    for (size_t i = 0; i < signal.size(); ++i)
                        ASSERT_EQ (channel[i], signal[i]) << c.id << ", " << channels << " channels, sample " << i;
            }
}

TEST (TapReverbs, ResettingAValueChangesNothing)
{
    for (const char* id : { "FreeVerb", "RevbRoom", "AcousticReverb", "LIVE.DigitalReverb" })
    {
        Rig plain (id, 2, 44100.0f), touched (id, 2, 44100.0f);
        const auto first = testsupport::noise (3000, 11, 0.3f);
        plain.run (first);
        touched.run (first);
        // Both rigs have the same history and a ringing tail. Writing back the value just read
        // must not clear that tail, restart a glide or pick another voicing, since any of these
        // would make the second run differ.
        for (int32_t i = 0; i < touched.fx.getNumParameters(); ++i)
            touched.fx.setParameter (i, touched.fx.getParameter (i));
        const auto second = testsupport::noise (5000, 12, 0.3f);
        const auto a = plain.run (second), b = touched.run (second);
        for (size_t c = 0; c < 2; ++c)
            for (size_t i = 0; i < a[c].size(); ++i)
                ASSERT_EQ (a[c][i], b[c][i]) << id << ", sample " << i;
    }
}

TEST (TapReverbs, AcousticTracesEachChangeAndNothingElse)
{
    auto& sink = TraceSink::instance();
    // With the printer paused, the lines wait for this test's own drain calls.
    sink.setPrinterPaused (true);
    std::vector<std::string> lines;
    const auto drain = [&] { sink.drain ([&] (const std::string& line) { lines.push_back (line); }); };
    // Earlier tests may have left lines in the shared sink; they are taken out and thrown away
    // before the object under test exists.
    drain();
    lines.clear();
    FxRevbAcoustic fx;
    drain();
    // Construction sets tone, space and level from nothing.
    EXPECT_EQ (lines, (std::vector<std::string> { "FxRevbAcoustic::setParameter, idx:2, value:0.500000\n",
                                                  "FxRevbAcoustic::setParameter, idx:1, value:0.500000\n",
                                                  "FxRevbAcoustic::setParameter, idx:0, value:0.500000\n" }));
    lines.clear();
    // Writes each parameter's own value back; an unchanged value must leave no line.
    for (int32_t i = 0; i < fx.getNumParameters(); ++i)
        fx.setParameter (i, fx.getParameter (i));
    drain();
    EXPECT_TRUE (lines.empty());
    fx.setParameter (FxRevbAcoustic::kLevel, 0.25f);
    fx.setParameter (FxRevbAcoustic::kLevel, 0.25f);
    drain();
    // The printer is resumed before the ASSERT below, which leaves the test at once when it fails
    // and would otherwise keep it paused for later tests.
    sink.setPrinterPaused (false);
    ASSERT_EQ (lines.size(), 1u);
    EXPECT_EQ (lines[0], "FxRevbAcoustic::setParameter, idx:0, value:0.250000\n");
    // Consistent with level 0 at -18 dB and 0.5 at 0 dB: 0.25 lies half way, at -9 dB.
    EXPECT_EQ (fx.getParameterText (FxRevbAcoustic::kLevel), L"-9.0dB");
}

TEST (TapReverbs, StereoFeedsTheLineWithTheMeanAndBothSidesShareTheReflections)
{
    // Before the reverb core's first echo (more than 1100 samples at 44.1 kHz) the output after the
    // dry impulse is the early reflections alone.
    constexpr int kWindow = 1000;
    // The spring's line recirculates a little less in stereo: its mono run matches only until the
    // first reflection comes round again.
    for (const auto& [id, sameUntil] : std::vector<std::pair<const char*, int>> {
             { "FreeVerb", kWindow }, { "LIVE.DigitalReverb", kWindow }, { "SpringReverb", 2 * 43 }, { "AcousticReverb", kWindow } })
    {
        // An impulse of 1 on the left and silence on the right have the mean 0.5, so a mono run
        // with an impulse of 0.5 should feed the line the same signal.
        Rig stereo (id, 2, 44100.0f), mono (id, 1, 44100.0f);
        const auto left = testsupport::impulse (kWindow, 0, 1.0f);
        const auto out = processChannels (stereo.fx, { left, std::vector<float> (size_t (kWindow)) }, 128);
        const auto half = mono.run (testsupport::impulse (kWindow, 0, 0.5f));
        double energy = 0.0;
        // Sample 0 is left out because the dry impulse sits on the left channel alone. After it
        // the two sides must agree bit for bit.
        for (int i = 1; i < kWindow; ++i)
        {
            ASSERT_EQ (out[0][size_t (i)], out[1][size_t (i)]) << id << ", sample " << i;
            // For the spring the limit is 86: the first reflection arrives at 43, and its
            // recirculated copy, the first to show the different feedback, at 86.
            if (i < sameUntil)
            {
                ASSERT_NEAR (out[0][size_t (i)], half[0][size_t (i)], 1e-6) << id << ", sample " << i;
            }
            energy += double (out[0][size_t (i)]) * out[0][size_t (i)];
        }
        // Two silent outputs would pass the comparisons above, so some reflected energy is
        // required as well.
        EXPECT_GT (energy, 1e-4) << id;
    }
}

TEST (TapReverbs, VoicingKnobIsReadInSinglePrecision)
{
    using V = FourVoicingReverb::Voicing;
    struct Case
    {
        float value;
        V freeverb;
        V digital;
    };
    // 0.5 and 0.2 load nothing in the first twin and 0.7, 0.2 nothing in the second: they keep the last.
    const std::vector<Case> cases { { 0.3f, V::plate, V::room }, { 0.4f, V::hall, V::chamber }, { 0.5f, V::hall, V::hall },
                                    { 0.6f, V::chamber, V::plate }, { 0.7f, V::room, V::plate }, { 0.2f, V::room, V::plate } };
    FxFreeverb freeverb;
    FxDigitalReverb digital;
    EXPECT_EQ (freeverb.getVoicing(), V::chamber);
    EXPECT_EQ (digital.getVoicing(), V::chamber);
    for (const Case& c : cases)
    {
        // The voicing parameter belongs to the shared base class, so one loop drives both. Each
        // gets a short block after the change, before its voicing is read.
        for (FourVoicingReverb* fx : { static_cast<FourVoicingReverb*> (&freeverb), static_cast<FourVoicingReverb*> (&digital) })
        {
            fx->setParameter (FourVoicingReverb::kVoicing, c.value);
            processChannels (*fx, Channels (2, std::vector<float> (16)), 16);
        }
        EXPECT_EQ (freeverb.getVoicing(), c.freeverb) << c.value;
        EXPECT_EQ (digital.getVoicing(), c.digital) << c.value;
    }
    // The text has a mapping of its own: 0.5 reads CHAM, although that value loads no voicing in
    // this class.
    EXPECT_EQ (FxFreeverb::voicingText (0.5f), L"CHAM");
    EXPECT_EQ (FxDigitalReverb::voicingText (0.41f), L"CHAMBER");
}

TEST (TapReverbs, AcousticSpacePicksTheVoicingAndThePositionWithinIt)
{
    struct Case
    {
        float space;
        FxRevbAcoustic::Voicing voicing;
        float position;
    };
    // The voicings share the knob as 0 to 0.26, 0.26 to 0.7 and 0.7 to 1, and a boundary belongs
    // to the upper one. The position is the fraction within the section: 0.5 gives (0.5 - 0.26) /
    // 0.44 = 0.5454, and 0.2599 gives 0.2599 / 0.26 = 0.9996.
    for (const Case& c : { Case { 0.0f, FxRevbAcoustic::plate, 0.0f }, Case { 0.2599f, FxRevbAcoustic::plate, 0.99961f },
                           Case { 0.26f, FxRevbAcoustic::room, 0.0f }, Case { 0.5f, FxRevbAcoustic::room, 0.545454f },
                           Case { 0.7f, FxRevbAcoustic::hall, 0.0f }, Case { 1.0f, FxRevbAcoustic::hall, 1.0f } })
    {
        FxRevbAcoustic fx;
        fx.setParameter (FxRevbAcoustic::kSpace, c.space);
        processChannels (fx, Channels (2, std::vector<float> (16)), 16);
        EXPECT_EQ (fx.getVoicing(), c.voicing) << c.space;
        EXPECT_NEAR (fx.getPosition(), c.position, 1e-5) << c.space;
    }
}

TEST (TapReverbs, AcousticLevelScalesWetAndDryAlikeInMonoAndStereo)
{
    // Level 0 is 18 dB down on level 0.5, whatever the channel count.
    const auto signal = testsupport::noise (6000, 21, 0.3f);
    for (int channels : { 1, 2 })
    {
        Rig unity ("AcousticReverb", channels, 48000.0f), quiet ("AcousticReverb", channels, 48000.0f, { { FxRevbAcoustic::kLevel, 0.0f } });
        const auto a = unity.run (signal), b = quiet.run (signal);
        // The factor is 0.1259. Comparing sample by sample, and not by level, shows that dry and
        // wet shrink together; a level applied to only one of them would change the shape of the
        // output.
        for (size_t i = 0; i < signal.size(); ++i)
            ASSERT_NEAR (b[0][i], a[0][i] * std::pow (10.0, -18.0 / 20.0), 1e-6) << channels << " channels, sample " << i;
    }
}

TEST (TapReverbs, MeasuredRt60RisesWithDecay)
{
    struct Case
    {
        const char* id;
        int channels;
        int decay;
        float shortKnob;
        float longKnob;
        std::vector<std::pair<int, float>> setup;
    };
    // The acoustic reverb is driven by its space knob, and 0.27 to 0.69 stays inside the room
    // section, so the comparison is not between two voicings.
    const std::vector<Case> cases {
        { "FreeVerb", 2, FxFreeverb::kDecay, 0.0f, 1.0f, { { FxFreeverb::kMix, 1.0f } } },
        { "LIVE.DigitalReverb", 2, FxDigitalReverb::kDecay, 0.0f, 1.0f, { { FxDigitalReverb::kMix, 1.0f } } },
        { "SpringReverb", 2, fxFreeverbSpring::kDecay, 0.0f, 1.0f, { { fxFreeverbSpring::kMix, 1.0f } } },
        { "LIVE.AmbientReverb", 1, fxAmbientReverb::kDecay, 0.0f, 1.0f, { { fxAmbientReverb::kMix, 1.0f }, { fxAmbientReverb::kVoicing, 0.0f } } },
        { "RevbRoom", 1, 0, 0.0f, 1.0f, { { 3, 1.0f } } },
        { "AcousticReverb", 2, FxRevbAcoustic::kSpace, 0.27f, 0.69f, {} },
    };
    constexpr float kRate = 44100.0f;
    for (const Case& c : cases)
    {
        double rt60[2] {};
        int n = 0;
        for (float knob : { c.shortKnob, c.longKnob })
        {
            // The setup is copied because the decay value is added to it, once for each end of the
            // knob.
            auto settings = c.setup;
            settings.push_back ({ c.decay, knob });
            Rig rig (c.id, c.channels, kRate, settings);
            // Eight seconds of response leave room for the fall to -25 dB; a tail that doesn't get
            // there returns 1e9 and fails the upper limit below.
            auto response = rig.run (testsupport::impulse (int (kRate) * 8, 0))[0];
            response[0] = 0.0f; // the dry impulse is not the tail
            rt60[n++] = rt60Seconds (response, kRate);
        }
        EXPECT_GT (rt60[0], 0.05) << c.id;
        EXPECT_LT (rt60[1], 30.0) << c.id;
        // The long setting has to outlast the short one by a fifth, so a knob that barely moves
        // the tail fails too.
        EXPECT_GT (rt60[1], rt60[0] * 1.2) << c.id << ": " << rt60[0] << " s to " << rt60[1] << " s";
    }
}

TEST (TapReverbs, SpringToneFollowsItsQuarticMap)
{
    // By hand from the polynomial: the ends and the default.
    EXPECT_NEAR (fxFreeverbSpring::toneFrequency (0.0f), 500.0, 1e-3);
    EXPECT_NEAR (fxFreeverbSpring::toneFrequency (1.0f), 5993.5, 0.05);
    EXPECT_NEAR (fxFreeverbSpring::toneFrequency (0.6f), 2661.7456, 0.01);
}

TEST (TapReverbs, SpareParametersAreSilent)
{
    const auto signal = testsupport::noise (6000, 31, 0.3f);
    for (const auto& [id, index] : std::vector<std::pair<const char*, int>> { { "SpringReverb", fxFreeverbSpring::kSpare }, { "RevbRoom", 4 } })
    {
        Rig plain (id, 2, 48000.0f), moved (id, 2, 48000.0f, { { index, 0.9f } });
        // The settings went in before power-on and settling, so no glide is left to excuse a
        // difference; comparing the vectors checks each sample of both channels exactly.
        const auto a = plain.run (signal), b = moved.run (signal);
        EXPECT_EQ (a, b) << id;
    }
}

TEST (TapReverbs, EveryVoicingIsIndependentOfBlockSplits)
{
    struct Case
    {
        const char* id;
        int channels;
        std::vector<std::pair<int, float>> settings;
    };
    std::vector<Case> cases;
    for (float voicing : { 0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.7f })
        cases.push_back ({ "LIVE.AmbientReverb", 1, { { fxAmbientReverb::kVoicing, voicing } } });
    for (float voicing : { 0.3f, 0.4f, 0.6f, 0.7f })
        cases.push_back ({ "FreeVerb", 2, { { FxFreeverb::kVoicing, voicing } } });
    cases.push_back ({ "SpringReverb", 2, {} });
    cases.push_back ({ "AcousticReverb", 2, { { FxRevbAcoustic::kSpace, 0.9f } } });
    const auto signal = testsupport::noise (20000, 41, 0.3f);
    for (const Case& c : cases)
    {
        Rig whole (c.id, c.channels, 48000.0f, c.settings), split (c.id, c.channels, 48000.0f, c.settings);
        const auto a = whole.run (signal, 128);
        Channels b (size_t (c.channels));
        // Sizes from a single sample to well above the 128 of the other rig, used in turn, so
        // block boundaries keep falling in new places against any block size used inside the
        // effect.
        const std::vector<int> sizes { 1, 7, 300, 64, 813, 5 };
        for (size_t start = 0, k = 0; start < signal.size(); ++k)
        {
            // The last piece is cut to what remains. It is at least 1 while the loop runs, so the
            // loop always advances.
            const size_t n = std::min (size_t (sizes[k % sizes.size()]), signal.size() - start);
            // The block size equals the length of the piece, so each call hands the effect one
            // block of exactly n samples.
            const auto part = split.run (std::vector<float> (signal.begin() + long (start), signal.begin() + long (start + n)), int (n));
            for (size_t ch = 0; ch < b.size(); ++ch)
                b[ch].insert (b[ch].end(), part[ch].begin(), part[ch].end());
            start += n;
        }
        for (size_t ch = 0; ch < a.size(); ++ch)
            for (size_t i = 0; i < signal.size(); ++i)
                ASSERT_EQ (a[ch][i], b[ch][i]) << c.id << ", channel " << ch << ", sample " << i;
    }
}

namespace
{
/** Levels in dB of 440 Hz and 880 Hz in the ambient reverb's output for a 440 Hz sine, after
    seconds of warm-up, with the full wet signal and the tone filter open. */
struct OctaveLevels
{
    double fundamentalDb;
    double octaveDb;
};

// The first half only warms the reverb up and the second half is measured. Four seconds leave two,
// which hold 880 whole periods of 440 Hz and 1760 of the octave whatever the rate.
OctaveLevels octaveLevels (fxAmbientReverb& fx, float rate, double seconds)
{
    const int length = int (double (rate) * seconds);
    const auto out = testsupport::processMono (fx, testsupport::sine (440.0, rate, length, 0.3), 128);
    const size_t from = size_t (length) / 2;
    return { testsupport::toDb (testsupport::amplitudeAt (out, 440.0, rate, from)),
             testsupport::toDb (testsupport::amplitudeAt (out, 880.0, rate, from)) };
}

// Also called on an effect that has already run, to move it to another rate. Full mix takes the
// dry sine out of the output, so the two levels describe the reverb alone.
void setUpAmbient (fxAmbientReverb& fx, float rate, float voicing)
{
    fx.setSampleRate (rate);
    fx.updateSampleRate();
    fx.setParameter (fxAmbientReverb::kMix, 1.0f);
    fx.setParameter (fxAmbientReverb::kTone, 1.0f);
    fx.setParameter (fxAmbientReverb::kVoicing, voicing);
    powerOnAndSettle (fx, 1);
}
} // namespace

TEST (AmbientReverb, ShimmerAddsTheOctaveThatThePlateLacksAtEveryRate)
{
    for (float rate : { 44100.0f, 96000.0f })
    {
        fxAmbientReverb shimmer, plate;
        setUpAmbient (shimmer, rate, 0.2f);
        setUpAmbient (plate, rate, 0.0f);
        const auto withShimmer = octaveLevels (shimmer, rate, 4.0);
        // The plate runs on the same sine as the baseline: it shows how much 880 Hz appears
        // without the shifter.
        const auto withoutShimmer = octaveLevels (plate, rate, 4.0);
        // SoundTouch's exact output differs between versions: only the spectrum is compared.
        EXPECT_GT (withShimmer.octaveDb - withoutShimmer.octaveDb, 15.0) << rate;
        // The octave must also be heard beside the fundamental, at no less than a tenth of its
        // amplitude.
        EXPECT_GT (withShimmer.octaveDb - withShimmer.fundamentalDb, -20.0) << rate;
    }
}

TEST (AmbientReverb, ARateChangeLeavesTheShifterWorking)
{
    fxAmbientReverb fx;
    setUpAmbient (fx, 44100.0f, 0.2f);
    // Only the side effect matters: one second of sound runs through the shifter, so the rate
    // changes on a used effect and not on a fresh one.
    octaveLevels (fx, 44100.0f, 1.0);
    setUpAmbient (fx, 48000.0f, 0.2f);
    const auto levels = octaveLevels (fx, 48000.0f, 4.0);
    fxAmbientReverb plate;
    setUpAmbient (plate, 48000.0f, 0.0f);
    EXPECT_GT (levels.octaveDb - octaveLevels (plate, 48000.0f, 4.0).octaveDb, 15.0);
}

TEST (AmbientReverb, PhasedPlateDiffersFromThePlate)
{
    fxAmbientReverb plate, pherb;
    setUpAmbient (plate, 48000.0f, 0.0f);
    setUpAmbient (pherb, 48000.0f, 0.4f);
    const auto signal = testsupport::noise (48000, 51, 0.3f);
    const auto a = testsupport::processMono (plate, signal, 128), b = testsupport::processMono (pherb, signal, 128);
    std::vector<float> difference (a.size());
    for (size_t i = 0; i < a.size(); ++i)
        difference[i] = a[i] - b[i];
    // A tenth of the plate's RMS is -20 dB, far above rounding noise. The samples are subtracted
    // first, so a pure phase difference counts as well.
    EXPECT_GT (testsupport::rms (difference), 0.1 * testsupport::rms (a));
    EXPECT_EQ (fxAmbientReverb::voicingText (0.4f), L"Pherb");
    EXPECT_EQ (fxAmbientReverb::voicingText (0.25f), L"Shimmer");
}

TEST (AmbientReverb, DecayOneGivesShimmerFeedbackOneHalf)
{
    fxAmbientReverb fx;
    EXPECT_NEAR (fx.getShimmerFeedback(), 0.42f, 1e-6);
    fx.setParameter (fxAmbientReverb::kDecay, 1.0f);
    // A short block runs between the setter and the getter, so the test also holds if the new
    // value takes effect only during processing.
    testsupport::processMono (fx, std::vector<float> (16), 16);
    EXPECT_EQ (fx.getShimmerFeedback(), 0.5f);
}

TEST (AmbientReverb, ShimmerNeverAllocatesAfterSetUpThroughSwitchesAndAnyBlockSize)
{
    for (float voicing : { 0.2f, 0.3f })
    {
        fxAmbientReverb fx;
        setUpAmbient (fx, 48000.0f, voicing);
        const auto signal = testsupport::noise (48000 * 2, 61, 0.3f);
        // Signal and output get their memory before the counter starts, and the loop calls process
        // directly, because the test helpers return new vectors and would be counted.
        std::vector<float> out (signal.size());
        testsupport::AllocationCounter allocations;
        size_t start = 0;
        for (int k = 0; start < signal.size(); ++k)
        {
            // Block sizes jump about between 1 and 1500: 1, 998, 495, 1492 and so on. The minimum
            // cuts the last block to the samples left.
            const int n = int (std::min (size_t ((k * 997) % 1500 + 1), signal.size() - start));
            // The block takes non-const pointers although the signal is const, so the effect may
            // only read through this one; the output has its own buffer. The block holds the
            // addresses of in and o, which must live until process returns.
            float* in = const_cast<float*> (signal.data()) + start;
            float* o = out.data() + start;
            ProcessBlock block { 1, n, &in, &o, &in };
            fx.process (block);
            // Off after block 10 and on again after block 20, then every 50 blocks. The first ten
            // blocks between hold 9045 samples, about 188 ms at 48 kHz.
            if (k % 50 == 10)
                fx.powerOn (false); // the fade-out ends in a reset, the shifter's pipeline included
            if (k % 50 == 20)
                fx.powerOn (true);
            start += size_t (n);
        }
        // The count covers the power switches as well as the process calls, so allocating in
        // either fails the test.
        EXPECT_EQ (allocations.count(), 0) << voicing;
        EXPECT_TRUE (testsupport::allFinite (out));
    }
}
