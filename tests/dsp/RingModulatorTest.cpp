// The ring modulator: carrier settings and texts at hand-worked figures, the whole-sample carrier
// period measured from the output (1000 Hz repeats every 45 samples at 44.1 kHz), mix 0 giving the
// saturated input of the drive stage, and block-split invariance without allocation.

#include "SampleRateScope.h"
#include "TestSignals.h"

#include "effects/modulation/FxMoogRingModulator.h"
#include "effects/modulation/SaturatingDriveStage.h"
#include "framework/FxRegistry.h"

#include "BlockSplit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace DSPLib;

namespace
{
using testsupport::renderMono;

using Ring = FxMoogRingModulator;
} // namespace

TEST (RingModulatorLaws, CarrierSettingsTextsAndGainsAtHandWorkedFigures)
{
    struct Case
    {
        float value, range, hz;
    };
    // The pairs at 0.3329 and 0.333 pin both sides of a step in the mapping: 2.4926 to 2.5 Hz in
    // the low range, 119.65 to 120 Hz in the high one.
    const Case cases[] = {
        { 0.5f, 0.0f, 7.6997514f }, { 0.3329f, 0.0f, 2.4926f }, { 0.333f, 0.0f, 2.5f },
        { 0.3329f, 1.0f, 119.65f }, { 0.333f, 1.0f, 120.0f },   { 1.0f, 1.0f, 4008.9f },
        { 0.0f, 0.0f, 0.6f },       { 0.0f, 1.0f, 30.0f },
    };
    // The tolerance is relative, so 0.6 Hz is held as tightly in proportion as 4008.9 Hz.
    for (const Case& c : cases)
        EXPECT_NEAR (Ring::carrierFrequency (c.value, c.range), c.hz, c.hz * 2e-5) << c.value << " in " << c.range;

    Ring fx;
    EXPECT_EQ (fx.getParameterText (Ring::kFrequency), L"7.70Hz");
    EXPECT_EQ (fx.getParameterText (Ring::kRange), L"LO");
    EXPECT_EQ (fx.getParameterText (Ring::kShape), L"Square");
    fx.setParameter (Ring::kRange, 1.0f); // the range re-derives the stored frequency value
    EXPECT_EQ (fx.getParameterText (Ring::kFrequency), L"381Hz");
    // Set after the range, because a range change rewrites the stored frequency value.
    fx.setParameter (Ring::kFrequency, 0.666f);
    EXPECT_EQ (fx.getParameterText (Ring::kFrequency), L"1.00KHz");
    fx.setParameter (Ring::kShape, 0.51f);
    EXPECT_EQ (fx.getParameterText (Ring::kShape), L"Sin");
    fx.setParameter (Ring::kLfoRate, 1.0f);
    // The text rounds to one decimal, so 24.970396 Hz reads as 25.0Hz.
    EXPECT_EQ (fx.getParameterText (Ring::kLfoRate), L"25.0Hz");
    EXPECT_FLOAT_EQ (Ring::lfoRate (1.0f), 24.970396f);
    // The drive runs from 10^-0.25, which is -5 dB, to 10^0.5, which is +10 dB.
    EXPECT_FLOAT_EQ (SaturatingDriveStage::gainFor (0.0f), 0.5623413f);
    EXPECT_FLOAT_EQ (SaturatingDriveStage::gainFor (1.0f), float (std::pow (10.0, 0.5)));
}

TEST (RingModulatorCarrier, AThousandHertzSettingRepeatsEveryFortyFiveSamples)
{
    testsupport::SampleRateScope scope (44100.0f);
    // Mix 1 over mix 0 is the carrier itself: the saturated input cancels.
    Ring ring, dry;
    // Everything but the mix is the same in both effects, so their saturated signals match and the
    // division below leaves only the carrier.
    for (Ring* fx : { &ring, &dry })
    {
        fx->setParameter (Ring::kAmount, 0.0f);
        fx->setParameter (Ring::kRange, 1.0f);
        fx->setParameter (Ring::kFrequency, 0.666f);
        fx->powerOn (true);
    }
    ring.setParameter (Ring::kMix, 1.0f);
    dry.setParameter (Ring::kMix, 0.0f);
    const auto x = testsupport::noise (44100, 51);
    const auto y = renderMono (ring, x, { 512 }), s = renderMono (dry, x, { 512 });
    std::vector<float> carrier;
    // Starts half a second in, past the switch-on. Where the dry signal is near zero the quotient
    // would magnify rounding errors, so NaN takes its place and each index still stands for one
    // sample of time.
    for (size_t n = 22050; n < x.size(); ++n)
        carrier.push_back (std::fabs (s[n]) > 0.02f ? y[n] / s[n] : std::nanf (""));
    // Counts the pairs of samples a given lag apart that differ by more than 0.001, leaving out
    // pairs with a NaN. The check on compared stops a lag from passing because too few pairs were
    // left.
    auto mismatches = [&] (size_t lag) {
        int count = 0, compared = 0;
        for (size_t n = 0; n + lag < carrier.size(); ++n)
            if (! std::isnan (carrier[n]) && ! std::isnan (carrier[n + lag]))
            {
                ++compared;
                count += std::fabs (carrier[n] - carrier[n + lag]) > 1e-3f;
            }
        EXPECT_GT (compared, 1000);
        return count;
    };
    // 44100 / 1000 is 44.1 samples, and the carrier takes 45 whole ones. The neighbouring lags
    // must fail, since a constant carrier would match at any lag.
    EXPECT_EQ (mismatches (45), 0) << "a whole-sample period of 45 (980 Hz)";
    EXPECT_GT (mismatches (44), 1000);
    EXPECT_GT (mismatches (46), 1000);
    float highest = 0.0f;
    for (float c : carrier)
        if (! std::isnan (c))
            highest = std::max (highest, c);
    EXPECT_NEAR (highest, 1.0f, 1e-3) << "a unit carrier";
}

TEST (RingModulatorMix, MixZeroIsTheSaturatedInputNotTheRawOne)
{
    testsupport::SampleRateScope scope (48000.0f);
    Ring fx;
    fx.setParameter (Ring::kMix, 0.0f);
    fx.setParameter (Ring::kDrive, 1.0f);
    fx.powerOn (true);
    const auto x = testsupport::noise (20000, 52, 0.9f);
    const auto y = renderMono (fx, x, { 333 });
    SaturatingDriveStage reference;
    // The rate and drive must equal those of the effect, or the two saturated signals would
    // differ.
    reference.design (48000.0f);
    reference.setDrive (1.0f);
    std::vector<float> s (x.size());
    reference.process (x.data(), s.data(), int32_t (x.size()));
    double difference = 0.0, fromRaw = 0.0;
    // A 20 Hz high-pass has a time constant of about 380 samples at 48 kHz, so 10000 samples are
    // some 26 of them.
    for (size_t n = 10000; n < x.size(); ++n) // once the 20 Hz high-pass has forgotten the switch-on ramp
    {
        difference = std::max (difference, double (std::fabs (y[n] - s[n])));
        fromRaw = std::max (fromRaw, double (std::fabs (y[n] - x[n])));
    }
    EXPECT_LT (difference, 1e-5);
    // Shows that the stage clearly changes this signal, so the match above cannot come from the
    // raw input passing through.
    EXPECT_GT (fromRaw, 0.1);
}

TEST (RingModulatorBlocks, AnySplitGivesTheSameOutputWithoutAllocating)
{
    std::unique_ptr<IFxCommon> whole (FxRegistry::createFx ("LIVE.MoogRingModulator")),
        split (FxRegistry::createFx ("LIVE.MoogRingModulator"));
    // Both instances need the same settings, because the helper compares the output of one with
    // that of the other.
    for (IFxCommon* fx : { whole.get(), split.get() })
    {
        fx->setParameter (Ring::kLfoRate, 0.8f);
        fx->setParameter (Ring::kMix, 0.9f);
    }
    testsupport::expectAnySplitLikeWhole (*whole, *split, testsupport::noise (30000, 53));
}
