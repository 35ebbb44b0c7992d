// The octave fuzz: its octave path (the tone an octave up once the shifter delivers, the tone itself
// before), the dry/wet mix and the top-cut shelf. Silence, full scale, rate changes and in-place
// processing are in the fuzz pedals' shared tests.

#include "FxHarness.h"
#include "SampleRateScope.h"
#include "TestSignals.h"
#include "ToneFrequency.h"

#include "effects/drive/OctaveBlend.h"
#include "framework/FxRegistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace DSPLib;

TEST (OctaveFuzz, TheOctavePathCarriesTheToneUntilTheShifterDeliversThenTwiceItsFrequency)
{
    for (float rate : { 22050.0f, 48000.0f, 96000.0f })
    {
        SCOPED_TRACE (rate);
        OctaveBlend octave;
        octave.prepare (rate);
        const auto tone = testsupport::sine (247.0, rate, int (rate) * 2, 0.3);
        const uint32_t block = OctaveBlend::kMaxBlock;
        std::vector<float> pitch (tone.size());
        int firstDelivered = -1;
        for (size_t start = 0; start + block <= tone.size(); start += block)
        {
            const int got = octave.shiftInto (tone.data() + start, pitch.data() + start, block);
            if (firstDelivered < 0)
                firstDelivered = got;
        }
        // The shifter's latency: the first block's undelivered tail is the tone itself.
        ASSERT_LT (firstDelivered, int (block));
        for (size_t i = size_t (firstDelivered); i < block; ++i)
            ASSERT_EQ (pitch[i], tone[i]) << i;
        // Past the latency, the pitch buffers joined block to block are one tone at twice the frequency.
        EXPECT_NEAR (testsupport::zeroCrossingFrequency (pitch, rate, size_t (rate)), 494.0, 494.0 * 0.01);
    }
}

TEST (OctaveFuzz, MixZeroIsTheInputThroughTheVolumeAndTheTrim)
{
    testsupport::SampleRateScope scope (48000.0f);
    std::unique_ptr<IFxCommon> fx (FxRegistry::createFx ("LIVE.FuzzFactory"));
    fx->setParameter (3, 0.0f);
    fx->powerOn (true);
    // The volume's per-sample smoother settles within the half second of silence.
    testsupport::processMono (*fx, std::vector<float> (24000), 256);
    const auto input = testsupport::noise (4800, 12, 0.5f);
    const auto out = testsupport::processMono (*fx, input, 256);
    // The default taper at 0.6 (0.3930446) and the 0.3 trim.
    const double gain = 0.3930446 * 0.3;
    for (size_t i = 0; i < input.size(); ++i)
        ASSERT_NEAR (out[i], gain * input[i], 1e-5) << i;
}
