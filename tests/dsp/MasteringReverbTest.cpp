/*
 * Checks a reverb effect through its parameters, meters and output samples, using one channel of
 * audio at a time. Several tests set parameters, let powerOnAndSettle bring the effect up, push
 * blocks through processChannels, and then compare samples or readings. A meter read through
 * readMeter is emptied by that read, so the order of reads matters within a test. The last test
 * instead builds its effect by name and compares whole rendering with odd-sized blocks.
 */
#include "BlockSplit.h"
#include "FxHarness.h"
#include "SettledFx.h"
#include "TestSignals.h"

#include "effects/mastering/fxReverbMS.h"
#include "framework/FxRegistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace DSPLib;
using testsupport::powerOnAndSettle;
using testsupport::processChannels;

namespace
{
using Channels = std::vector<std::vector<float>>;

float readMeter (IFxCommon& fx, int32_t id)
{
    // The start value is finite and far from any expected level, so a read that left it alone
    // cannot pass for the infinite reading of an emptied meter.
    float value = 1234.0f;
    EXPECT_TRUE (fx.readData (id, &value, 4));
    return value;
}
} // namespace

TEST (MasteringReverb, PreDelayGlidesToItsLengthWithATimeConstantOfOneHundredSamples)
{
    fxReverbMS fx;
    // Dry sound would fill the first 2205 samples of the impulse output, which must be exactly
    // zero below.
    fx.setParameter (fxReverbMS::kDryOff, 1.0f);
    powerOnAndSettle (fx, 1);
    processChannels (fx, Channels { std::vector<float> (20000) }, 128); // the tail of the fade-in dies
    fx.setParameter (fxReverbMS::kPreDelay, 0.5f); // 50 ms
    // One block of exactly one time constant catches the glide on its way: 0.99^100 is about
    // 0.366, so the delay should stand near 1398 of its 2205 samples.
    processChannels (fx, Channels { std::vector<float> (100) }, 100);
    EXPECT_NEAR (fx.getPreDelay().getDelay(), 2205.0 * (1.0 - std::pow (0.99, 100)), 0.05);
    // An exponential approach in float can stall just short of its goal once the steps round away,
    // which is why the next check demands the exact target.
    processChannels (fx, Channels { std::vector<float> (3000) }, 128);
    EXPECT_EQ (fx.getPreDelay().getDelay(), 2205.0f) << "it snaps to the target";

    // The wet sound of an impulse starts no earlier than the pre-delay.
    const auto out = processChannels (fx, Channels { testsupport::impulse (6000) }, 128)[0];
    for (size_t i = 0; i < 2205; ++i)
        ASSERT_EQ (out[i], 0.0f) << "sample " << i;
    // Without this check an effect that stays silent would pass the loop above.
    EXPECT_GT (testsupport::peak ({ out.begin() + 2205, out.end() }), 1e-4);
}

TEST (MasteringReverb, PreDelayHoldsOneHundredMillisecondsAtEveryRate)
{
    for (float rate : { 44100.0f, 96000.0f, 192000.0f })
    {
        SCOPED_TRACE (rate);
        fxReverbMS fx;
        // The parameter is set before the rate, so the target has to follow the rate change: 4410
        // samples at 44100 Hz, 19200 at 192000 Hz. No audio runs here, hence the check on the
        // target and not on the gliding delay.
        fx.setParameter (fxReverbMS::kPreDelay, 1.0f);
        fx.setSampleRate (rate);
        fx.updateSampleRate();
        EXPECT_NEAR (fx.getPreDelay().getTarget(), 0.1 * rate, 0.01);
    }
}

TEST (MasteringReverb, DryAndWetStartAtHalf)
{
    const auto in = testsupport::sine (440.0, 44100.0, 8000, 0.8);
    fxReverbMS dryOnly;
    dryOnly.setParameter (fxReverbMS::kWet, 0.0f);
    powerOnAndSettle (dryOnly, 1);
    const auto out = processChannels (dryOnly, Channels { in }, 128)[0];
    // Halving a float of this size is exact, so equality is a fair demand. It also shows that the
    // dry path adds no delay.
    for (size_t i = 0; i < in.size(); ++i)
        ASSERT_EQ (out[i], in[i] * 0.5f) << "sample " << i;

    fxReverbMS defaults;
    powerOnAndSettle (defaults, 1);
    // The reading is thrown away to empty the meter, so that the next one covers the sine alone.
    readMeter (defaults, fxReverbMS::kWetMeter);
    processChannels (defaults, Channels { in }, 128);
    EXPECT_GT (readMeter (defaults, fxReverbMS::kWetMeter), -40.0f) << "the reverb is heard at its defaults";
}

TEST (MasteringReverb, MetersTakeThePeakSinceTheLastRead)
{
    fxReverbMS fx;
    fx.setParameter (fxReverbMS::kDryOff, 1.0f);
    powerOnAndSettle (fx, 1);
    const auto in = testsupport::sine (440.0, 44100.0, 8000, 0.8);
    processChannels (fx, Channels { in }, 128);
    // Dry off still meters the dry signal: 0.8 × the dry level 0.5.
    EXPECT_NEAR (readMeter (fx, fxReverbMS::kDryMeter), 20.0 * std::log10 (0.4), 0.01);
    // The first read gave about -7.96 dB and emptied the meter; a peak of zero has no finite level
    // in decibels.
    EXPECT_TRUE (std::isinf (readMeter (fx, fxReverbMS::kDryMeter))) << "a second read finds nothing new";
    EXPECT_GT (readMeter (fx, fxReverbMS::kWetMeter), -60.0f);
    EXPECT_TRUE (std::isinf (readMeter (fx, fxReverbMS::kWetMeter)));

    float small = 7.0f;
    // Two bytes cannot hold the float, so the read must be refused and the 7.0 left as it was.
    EXPECT_FALSE (fx.readData (fxReverbMS::kWetMeter, &small, 2));
    EXPECT_EQ (small, 7.0f);
    EXPECT_FALSE (fx.readData (11, &small, 4));
    EXPECT_EQ (fx.readDataSize (12), 4);
    EXPECT_EQ (fx.readDataSize (14), 0);
}

TEST (MasteringReverb, CutsStayStableAtEveryRate)
{
    // The 22 kHz high cut lies above Nyquist at 32 kHz and below: it is designed below it.
    for (float rate : { 8000.0f, 32000.0f, 44100.0f, 192000.0f })
    {
        SCOPED_TRACE (rate);
        fxReverbMS fx;
        fx.setSampleRate (rate);
        fx.updateSampleRate();
        powerOnAndSettle (fx, 1);
        // Two seconds of noise give an unstable filter time to grow. The finite check catches NaN
        // and infinity, and the peak limit catches growth that has not got that far.
        const auto out = processChannels (fx, Channels { testsupport::noise (int (rate) * 2, 61, 0.5f) }, 256)[0];
        EXPECT_TRUE (testsupport::allFinite (out));
        EXPECT_LT (testsupport::peak (out), 4.0);
    }
}

TEST (MasteringReverb, ModesAndTexts)
{
    fxReverbMS fx;
    EXPECT_EQ (fx.getMode(), 2);
    fx.setParameter (fxReverbMS::kMode, 0.0f);
    processChannels (fx, Channels { std::vector<float> (16) }, 16);
    EXPECT_EQ (fx.getMode(), 0);
    // The unknown mode leaves the running mode at 0, yet the parameter must still read back as the
    // value that was set.
    fx.setParameter (fxReverbMS::kMode, 0.003f);
    processChannels (fx, Channels { std::vector<float> (16) }, 16);
    EXPECT_EQ (fx.getMode(), 0) << "mode 3 changes nothing";
    EXPECT_EQ (fx.getParameter (fxReverbMS::kMode), 0.003f);

    fx.setParameter (fxReverbMS::kPreDelay, 0.5f);
    fx.setParameter (fxReverbMS::kSpare6, 0.7f);
    // Early level, dry and wet are not set in this test, so their texts show the defaults. The
    // spare parameter prints ten times its value: 0.7 becomes 7.0.
    const std::pair<int32_t, const wchar_t*> texts[] {
        { fxReverbMS::kPreDelay, L"50ms" }, { fxReverbMS::kEarlyLevel, L"-0.1dB" }, { fxReverbMS::kDry, L"50%" },
        { fxReverbMS::kWet, L"50%" },       { fxReverbMS::kSpare6, L"7.0" },
    };
    for (const auto& [index, text] : texts)
        EXPECT_EQ (fx.getParameterText (index), text) << "index " << index;
}

TEST (MasteringReverb, SplitBlocksInputUntouchedAndNoAllocation)
{
    // A callable is handed over instead of a finished effect, so a render can begin from a newly
    // settled one and not from the tail of another.
    auto make = [] {
        return testsupport::makeSettledAtProcessRate ("mastering.Reverb",
                                                      { { fxReverbMS::kPreDelay, 0.3f }, { fxReverbMS::kSize, 0.8f } });
    };
    const auto in = testsupport::noise (6000, 62, 0.5f);
    testsupport::expectOddBlocksLikeWhole (testsupport::renderWholeAndInOddBlocks (make, in), in);
}
