/*
 * Checks four compressors that work out their gain reduction in decibels from an envelope
 * follower, a threshold and a ratio. The main test feeds a signal of constant magnitude until the
 * follower settles, then compares the last sample's gain with a static curve computed here from
 * the same constants. The others check the law's coefficients directly, at the defaults and after
 * a rate change, and then the dry path and odd block sizes. The attack taper test pins the seconds
 * that the rate test relies on.
 */
#include "BlockSplit.h"
#include "FxHarness.h"
#include "SettledFx.h"
#include "TestSignals.h"

#include "effects/dynamics/FxBlueCompLive.h"
#include "effects/dynamics/FxComp.h"
#include "effects/dynamics/FxLA2ACompPedal.h"
#include "effects/dynamics/fxKeeleyComp.h"
#include "framework/FxRegistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <tuple>

using namespace DSPLib;
using testsupport::alternating;
using testsupport::dbToGain;
using testsupport::onePoleCoefficient;
using testsupport::powerOnAndSettle;
using testsupport::processChannels;

namespace
{
using Channels = std::vector<std::vector<float>>;

constexpr double kRate = 44100.0;

/** The pedals' level and sustain taper, written out from its polynomial. */
double taper (double x) { return 0.37623838 * x + 0.31467932 * x * x + 0.16335705 * x * x * x + 0.1445363 * x * x * x * x; }

/** ±amplitude on alternate samples; the follower settles at A·a / (1 - (1 - r)(1 - a)). */

double settledEnvelopeDb (double amplitude, double attackSeconds, double releaseSeconds)
{
    // This is the fixed point of one attack step followed by one release step, e = A·a + (1 − a)(1
    // − r)·e. With a = 0.1 and r = 0.01 the follower settles at 0.1 / 0.109, or 0.917 of the
    // amplitude, so the envelope sits a little below the peak.
    const double a = onePoleCoefficient (attackSeconds, kRate), r = onePoleCoefficient (releaseSeconds, kRate);
    return testsupport::toDb (amplitude * a / (1.0 - (1.0 - r) * (1.0 - a)));
}

template <typename Fx>
std::function<std::unique_ptr<IFxCommon>()> with (std::initializer_list<std::pair<int, float>> knobs)
{
    // The list's elements don't outlive the call, while the returned function runs later, so the
    // settings are copied into a vector that the lambda owns.
    std::vector<std::pair<int, float>> settings (knobs);
    return [settings] {
        auto fx = std::make_unique<Fx>();
        for (const auto& [index, value] : settings)
            fx->setParameter (index, value);
        return std::unique_ptr<IFxCommon> (std::move (fx));
    };
}
} // namespace

TEST (LogLawCompressors, AttackTaperFigures)
{
    // Tolerance: half the last digit the figure is given to.
    const std::tuple<float, double, double> rows[] {
        { 0.0f, 1.04e-3, 0.005e-3 }, { 0.4f, 1.24e-3, 0.005e-3 }, { 0.5f, 4.96e-3, 0.005e-3 }, { 1.0f, 101.1e-3, 0.05e-3 }
    };
    // The knob runs from about 1 ms to 101 ms, and most of that lies in its upper half: the middle
    // is still below 5 ms.
    for (const auto& [knob, seconds, tolerance] : rows)
        EXPECT_NEAR (LogGainLaw::attackTaperSeconds (knob), seconds, tolerance) << "knob " << knob;
}

TEST (LogLawCompressors, GainReductionAtThreeLevelsFollowsTheDecibelKnee)
{
    struct Row
    {
        const char* name;
        std::function<std::unique_ptr<IFxCommon>()> make;
        double thresholdDb, ratio, outputDb, attackSeconds, releaseSeconds, inputDb;
        /** Share of the dry input added to the compressed path (1 - mix factor). */
        double dry = 0.0;
    };
    // The attack taper at knob 0.4, with 0.16 and 0.064 as its square and cube. The bracket comes
    // to about 0.0024, which gives 1.24 ms, the figure checked above.
    const double attack04 = 0.1 * (0.00040519976 + 0.081999624 * 0.4 - 0.93320858 * 0.16 + 1.8518901 * 0.064) + 0.001;
    const Row rows[] {
        // Mix 1 is 1.0009 of the compressed path; tone 0.5 is a flat shelf; level 0.5 is 0 dB.
        { "LIVE.Compressor", with<FxComp> ({ { FxComp::kMix, 1.0f }, { FxComp::kTone, 0.5f }, { FxComp::kLevel, 0.5f } }),
          taper (0.6) * 36 - 36, 4.0, testsupport::toDb (1.0009), attack04, 0.25, 0.0, 1.0 - 1.0009 },
        { "LIVE.BlueComp", with<FxBlueCompLive> ({ { FxBlueCompLive::kTone, 0.5f }, { FxBlueCompLive::kLevel, 0.3f } }),
          taper (0.6) * 40 - 40, 5.0, 0.0, attack04, 0.25, 0.0 },
        { "LIVE.KeeleyComp", with<fxKeeleyComp> ({ { fxKeeleyComp::kLevel, 0.25f } }), taper (0.6) * 40 - 40, 5.0,
          testsupport::toDb (taper (0.25)), attack04, 0.25, 0.0 },
        { "LIVE.KeeleyComp +6 dB in", with<fxKeeleyComp> ({ { fxKeeleyComp::kLevel, 0.25f }, { fxKeeleyComp::kInput, 0.75f } }),
          taper (0.6) * 40 - 40, 5.0, testsupport::toDb (taper (0.25)), attack04, 0.25, 6.0 },
        { "LA2AComp", with<FxLA2AComp> ({}), -8.0, 2.5, testsupport::toDb (2.0 * taper (0.75)), 0.010, 0.080, 0.0 },
        { "LA2AComp limit", with<FxLA2AComp> ({ { FxLA2AComp::kMode, 1.0f } }), -8.0, 8.0,
          testsupport::toDb (2.0 * taper (0.75)), 0.010, 0.080, 0.0 },
    };
    for (const Row& row : rows)
        for (double levelDb : { -40.0, -20.0, -6.0 })
        {
            SCOPED_TRACE (testing::Message() << row.name << " at " << levelDb << " dB");
            // A fresh effect for each level keeps the envelope of one run out of the next.
            auto fx = row.make();
            powerOnAndSettle (*fx, 1);
            // Four seconds are 16 times the longest release here, 0.25 s, so the last sample is
            // read with the follower settled.
            const auto in = alternating (int (kRate) * 4, dbToGain (levelDb));
            const auto out = processChannels (*fx, Channels { in }, 128)[0];
            // Input gain counts twice: it lifts what the follower sees here, and it is part of the
            // output gain below.
            const double envelopeDb = settledEnvelopeDb (dbToGain (levelDb + row.inputDb), row.attackSeconds, row.releaseSeconds);
            // With a ratio of 4, an envelope 10 dB over the threshold is lowered by 7.5 dB. At or
            // below the threshold nothing is taken off, which the −40 dB level covers for every
            // row.
            const double reduction = envelopeDb > row.thresholdDb ? (envelopeDb - row.thresholdDb) * (1.0 - 1.0 / row.ratio) : 0.0;
            const double gainDb = testsupport::toDb (std::fabs (double (out.back()) / double (in.back())));
            // The dry share is a linear factor, so it is added after the decibels are turned into
            // a gain. A mix of 1.0009 makes it slightly negative.
            const double expected = row.dry + dbToGain (row.outputDb + row.inputDb - reduction);
            EXPECT_NEAR (gainDb, testsupport::toDb (expected), 0.02);
        }
}

TEST (LogLawCompressors, DefaultFigures)
{
    FxComp comp;
    FxBlueCompLive blue;
    FxLA2AComp leveler;
    // taper (0.6) is about 0.39305, so 0.39305 · 36 − 36 gives −21.85 dB, and with 40 in place of
    // 36 it gives −24.28 dB.
    EXPECT_NEAR (comp.getLaw().getThresholdDb(), -21.85, 0.005);
    EXPECT_NEAR (blue.getLaw().getThresholdDb(), -24.28, 0.005);
    EXPECT_NEAR (leveler.getLaw().getThresholdDb(), -8.0, 1e-4);
    EXPECT_NEAR (leveler.getLaw().getAttackCoefficient(), onePoleCoefficient (0.010, kRate), 1e-7);
    EXPECT_NEAR (leveler.getLaw().getReleaseCoefficient(), onePoleCoefficient (0.080, kRate), 1e-8);
}

TEST (LogLawCompressors, MixZeroIsTheDryInputAtTheLevelGain)
{
    FxComp fx;
    fx.setParameter (FxComp::kMix, 0.0f);
    fx.setParameter (FxComp::kLevel, 1.0f); // +12 dB
    powerOnAndSettle (fx, 1);
    // The noise reaches far above the default threshold, so any compression left in the dry path
    // would show. With +12 dB the output may go up to about 3.58, so it must not be clipped
    // either.
    const auto in = testsupport::noise (4000, 5, 0.9f);
    const auto out = processChannels (fx, Channels { in }, 128)[0];
    for (size_t i = 0; i < in.size(); ++i)
        ASSERT_NEAR (out[i], in[i] * dbToGain (12.0), 1e-5) << "sample " << i;
}

TEST (LogLawCompressors, RateChangeRedesignsReleaseAndAttack)
{
    for (float rate : { 8000.0f, 96000.0f, 192000.0f })
    {
        SCOPED_TRACE (rate);
        // The makers return the shared base type because the law is read through it.
        const std::function<std::unique_ptr<LogLawCompressor>()> makers[] {
            [] { return std::unique_ptr<LogLawCompressor> (new FxComp); },
            [] { return std::unique_ptr<LogLawCompressor> (new FxBlueCompLive); },
            [] { return std::unique_ptr<LogLawCompressor> (new fxKeeleyComp); },
        };
        for (const auto& make : makers)
        {
            auto fx = make();
            fx->setSampleRate (rate);
            // The coefficients are read without running a block, so this call alone has to bring
            // them to the new rate. The times in seconds stay: 0.25 s of release and the attack of
            // knob 0.4.
            fx->updateSampleRate();
            EXPECT_NEAR (fx->getLaw().getReleaseCoefficient(), onePoleCoefficient (0.25, rate), 1e-8);
            EXPECT_NEAR (fx->getLaw().getAttackCoefficient(),
                         onePoleCoefficient (LogGainLaw::attackTaperSeconds (0.4f), rate), 1e-7);
        }
    }
}

TEST (LogLawCompressors, SplitBlocksInputUntouchedAndNoAllocation)
{
    for (const char* id : { "LIVE.Compressor", "LIVE.BlueComp", "LIVE.KeeleyComp", "LA2AComp" })
    {
        SCOPED_TRACE (id);
        const auto in = testsupport::noise (6000, 13, 0.9f);
        // The settings are built for each id, as the effects have different knobs.
        const auto settings = testsupport::everyKnobAt (id, 0.7f);
        testsupport::expectOddBlocksLikeWhole (
            testsupport::renderWholeAndInOddBlocks ([&] { return testsupport::makeSettledAtProcessRate (id, settings); }, in), in);
    }
}
