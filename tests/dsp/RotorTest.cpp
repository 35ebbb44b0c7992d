// The rotor and the rotating speaker: each tap's delay, measured from an impulse, lies in its
// range; the swing of the integrated delays is 0.18 m of sound whatever the speed and stays there
// after minutes; mix 0 passes the input exactly (the vibe: its dry paths through the voicing);
// block-split invariance without allocation.

#include "SampleRateScope.h"
#include "TestSignals.h"

#include "effects/modulation/DopplerRotor.h"
#include "effects/modulation/FxLeslie.h"
#include "effects/modulation/FxUniVibe.h"
#include "effects/modulation/VibeVoicingEq.h"
#include "framework/FxRegistry.h"

#include "BlockSplit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace DSPLib;

namespace
{
using testsupport::renderMono;
} // namespace

TEST (LeslieTaps, AnImpulseComesBackOncePerTapWithinItsDelayRange)
{
    testsupport::SampleRateScope scope (44100.0f);
    for (float speed : { 0.0f, 0.25f, 1.0f })
    {
        FxLeslie fx;
        fx.setParameter (FxLeslie::kSpeed, speed);
        fx.setParameter (FxLeslie::kMix, 1.0f);
        fx.powerOn (true);
        renderMono (fx, std::vector<float> (4096), { 512 }); // the switch-on is over
        // Impulses 4096 samples apart, each answered by two clicks (the taps) inside 1977..2047.
        for (int pulse = 0; pulse < 20; ++pulse)
        {
            const auto y = renderMono (fx, testsupport::impulse (4096, 0), { 512 });
            int first = -1, last = -1;
            double sum = 0.0;
            for (int n = 0; n < 4096; ++n)
                if (std::fabs (y[size_t (n)]) > 1e-3f) // a tap's main weight
                {
                    first = first < 0 ? n : first;
                    last = n;
                }
            for (float v : y)
                sum += double (v);
            EXPECT_GE (first, 1977) << "speed " << speed << ", pulse " << pulse;
            EXPECT_LE (last, 2047) << "speed " << speed << ", pulse " << pulse;
            // Two half-weight taps; a moving tap changes its weights between samples (the Doppler
            // gain, up to 3 % at 10 Hz).
            EXPECT_NEAR (sum, 1.0, 0.04) << "two half-weight taps";
        }
    }
}

TEST (RotorSwing, EveryDelayKeepsTheSwingOfTheRadiusAtAnySpeedAndAfterMinutes)
{
    const float fs = 48000.0f;
    const float a = float (0.18 * 48000.0 / 345.12); // 25.03 samples
    for (float rate : { 0.08f, 2.56f, 10.0f })
    {
        DopplerRotor rotor;
        const int total = int (fs) * (rate < 1.0f ? 26 : 300); // two turns, or five minutes
        float lowA = 1e9f, highA = -1e9f, lowB = 1e9f, highB = -1e9f;
        for (int n = 0; n < total; ++n)
        {
            rotor.process (0.0f, rate, fs);
            if (n >= total - int (fs * 13.0f)) // the last turn at the slowest speed
            {
                lowA = std::min (lowA, rotor.getDelayA());
                highA = std::max (highA, rotor.getDelayA());
                lowB = std::min (lowB, rotor.getDelayB());
                highB = std::max (highB, rotor.getDelayB());
            }
        }
        EXPECT_NEAR (lowA, 2000.0f - a, 0.2f) << rate;
        EXPECT_NEAR (highA, 2000.0f + a, 0.2f) << rate;
        EXPECT_NEAR (lowB, 2000.0f, 0.2f) << rate;
        EXPECT_NEAR (highB, 2000.0f + 2.0f * a, 0.2f) << rate;
    }
}

TEST (LeslieMix, MixZeroIsExactAndTheStoredValuesChangeNothing)
{
    testsupport::SampleRateScope scope (48000.0f);
    FxLeslie plain, stored;
    for (FxLeslie* fx : { &plain, &stored })
    {
        fx->setParameter (FxLeslie::kMix, 0.0f);
        fx->powerOn (true);
    }
    stored.setParameter (FxLeslie::kStoredA, 0.1f);
    stored.setParameter (FxLeslie::kStoredB, 0.9f);
    EXPECT_FLOAT_EQ (stored.getParameter (FxLeslie::kStoredA), 0.1f);
    const auto x = testsupport::noise (20000, 61);
    const auto y = renderMono (plain, x, { 300 }), z = renderMono (stored, x, { 300 });
    EXPECT_EQ (std::vector<float> (y.begin() + 1000, y.end()), std::vector<float> (x.begin() + 1000, x.end()));
    EXPECT_EQ (y, z);
}

TEST (UniVibeMix, MixZeroLeavesTheVoicedDryPathOfEachMode)
{
    testsupport::SampleRateScope scope (48000.0f);
    // Vibrato keeps its dry path at 0.707; the rotor passes the whole input. Both are voiced.
    for (const auto& [mode, dry] : { std::pair { 1.0f, 0.707f }, std::pair { 0.0f, 1.0f } })
    {
        FxUniVibe fx;
        fx.setParameter (FxUniVibe::kMode, mode);
        fx.setParameter (FxUniVibe::kMix, 0.0f);
        fx.setParameter (FxUniVibe::kStored, 0.3f); // changes nothing
        fx.powerOn (true);
        const auto x = testsupport::noise (20000, 63);
        const auto y = renderMono (fx, x, { 256 });
        VibeVoicingEq reference;
        reference.design (48000.0f);
        std::vector<float> expected (x.size());
        for (size_t n = 0; n < x.size(); ++n)
            expected[n] = dry * x[n];
        reference.process (expected.data(), expected.data(), int32_t (expected.size()));
        double worst = 0.0;
        for (size_t n = 10000; n < x.size(); ++n) // the voicing has forgotten the switch-on ramp
            worst = std::max (worst, double (std::fabs (y[n] - expected[n])));
        EXPECT_LT (worst, 1e-4) << "mode " << mode;
    }
}

TEST (LeslieBlocks, AnySplitGivesTheSameOutputWithoutAllocating)
{
    struct Case
    {
        const char* id;
        float mode; // UniVibe only
    };
    for (const Case& c : { Case { "Leslie01", 0.0f }, Case { "UniVibe", 0.0f }, Case { "UniVibe", 1.0f } })
    {
        SCOPED_TRACE (std::string (c.id) + " mode " + std::to_string (c.mode));
        std::unique_ptr<IFxCommon> whole (FxRegistry::createFx (c.id)), split (FxRegistry::createFx (c.id));
        for (IFxCommon* fx : { whole.get(), split.get() })
        {
            if (std::string (c.id) == "UniVibe")
                fx->setParameter (FxUniVibe::kMode, c.mode);
            else
                fx->setParameter (FxLeslie::kMix, 0.7f);
        }
        testsupport::expectAnySplitLikeWhole (*whole, *split, testsupport::noise (30000, 62));
    }
}
