#include "framework/AudioUpDn.h"

#include "FirReference.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

using DSPLib::AudioUpDn;

TEST (AudioUpDn, UpsampleHoldsEachSample)
{
    const float in[] = { 1.0f, 2.0f };
    std::vector<float> out (4, 0.0f);
    AudioUpDn::upsample (in, out.data(), 2, 2);
    EXPECT_EQ (out, (std::vector<float> { 1.0f, 1.0f, 2.0f, 2.0f }));

    std::vector<float> three (6, 0.0f);
    AudioUpDn::upsample (in, three.data(), 3, 2);
    EXPECT_EQ (three, (std::vector<float> { 1.0f, 1.0f, 1.0f, 2.0f, 2.0f, 2.0f }));
}

TEST (AudioUpDn, DownsamplePicksTheLastOfEachGroup)
{
    const float twice[] = { 1.0f, 1.0f, 2.0f, 2.0f };
    std::vector<float> out (2, 0.0f);
    AudioUpDn::downsample (twice, out.data(), 2, 2);
    EXPECT_EQ (out, (std::vector<float> { 1.0f, 2.0f }));

    const float thrice[] = { 10.0f, 11.0f, 12.0f, 13.0f, 14.0f, 15.0f }; // a, b, c, d, e, f
    AudioUpDn::downsample (thrice, out.data(), 3, 2);
    EXPECT_EQ (out, (std::vector<float> { 12.0f, 15.0f }));                // c, f
}

TEST (AudioUpDn, BothDirectionsWorkInPlace)
{
    std::vector<float> buffer { 1.0f, 2.0f, 3.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f };
    AudioUpDn::upsample (buffer.data(), buffer.data(), 3, 3);
    EXPECT_EQ (buffer, (std::vector<float> { 1.0f, 1.0f, 1.0f, 2.0f, 2.0f, 2.0f, 3.0f, 3.0f, 3.0f }));
    AudioUpDn::downsample (buffer.data(), buffer.data(), 3, 3);
    EXPECT_EQ (std::vector<float> (buffer.begin(), buffer.begin() + 3), (std::vector<float> { 1.0f, 2.0f, 3.0f }));
}

TEST (AudioUpDn, DownsampleByZeroWritesSilenceAndReadsNothing)
{
    std::vector<float> out (3, 5.0f);
    AudioUpDn::downsample (nullptr, out.data(), 0, 3);
    EXPECT_EQ (out, std::vector<float> (3, 0.0f));
}

namespace
{
using DSPLib::AudioUpDnCascade;
using DSPLib::AudioUpDnStep;
namespace AliasingTaps = DSPLib::AliasingTaps;

const AliasingTaps::Step* const kSteps[] = { &AliasingTaps::kSteepFirstStep, &AliasingTaps::kHalfBandFirstStep,
                                             &AliasingTaps::kHalfBandStep };

/** Zero insertion then the taps ×2, in double: the interpolation a step's raise must equal. */
std::vector<double> raisedReference (const std::vector<float>& x, const AliasingTaps::Step& step)
{
    std::vector<float> stuffed (2 * x.size(), 0.0f), taps (step.taps, step.taps + step.numTaps);
    for (size_t i = 0; i < x.size(); ++i)
        stuffed[2 * i] = 2.0f * x[i];
    auto full = testsupport::convolveReference (stuffed, taps);
    full.resize (stuffed.size());
    return full;
}

/** The taps then every second sample (the odd ones), in double: the decimation of lower. */
std::vector<double> loweredReference (const std::vector<float>& x, const AliasingTaps::Step& step)
{
    const auto full = testsupport::convolveReference (x, std::vector<float> (step.taps, step.taps + step.numTaps));
    std::vector<double> out (x.size() / 2);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = full[2 * i + 1];
    return out;
}

/** Runs a step's direction over a signal in blocks whose low-rate lengths cycle through sizes. */
template <typename Run>
std::vector<float> inBlocks (size_t lowLength, size_t outFactor, size_t inFactor, const std::vector<int>& sizes, Run&& run)
{
    std::vector<float> out (lowLength * outFactor);
    size_t start = 0;
    for (size_t k = 0; start < lowLength; ++k)
    {
        const size_t n = std::min (size_t (sizes[k % sizes.size()]), lowLength - start);
        run (start * inFactor, out.data() + start * outFactor, uint32_t (n));
        start += n;
    }
    return out;
}

/** Amplitude and phase of one frequency over whole periods of a steady signal. */
std::complex<double> lineAt (const std::vector<float>& s, double frequency, double rate, size_t from)
{
    std::complex<double> sum = 0.0;
    for (size_t i = from; i < s.size(); ++i)
        sum += double (s[i]) * std::polar (1.0, -2.0 * testsupport::kPi * frequency * double (i) / rate);
    return 2.0 * sum / double (s.size() - from);
}
} // namespace

// Raise is zero insertion and the step's low-pass ×2, lower the low-pass and every second
// sample, for every step table and whatever the block lengths (the same samples to the bit).
TEST (AudioUpDnStep, RaiseAndLowerAreTheFilteredZeroInsertionAndDecimation)
{
    const auto x = testsupport::noise (600, 11, 0.8f);
    const auto raisedInput = testsupport::noise (1200, 12, 0.8f);
    for (const AliasingTaps::Step* step : kSteps)
    {
        SCOPED_TRACE (step->numTaps);
        const auto raisedWanted = raisedReference (x, *step);
        const auto loweredWanted = loweredReference (raisedInput, *step);
        std::vector<float> wholeRaise, wholeLower;
        for (const std::vector<int>& sizes : { std::vector<int> { 600 }, std::vector<int> { 1, 7, 64, 100, 3 } })
        {
            AudioUpDnStep raising (600), lowering (600);
            raising.setTaps (*step, *step);
            lowering.setTaps (*step, *step);
            const auto raised = inBlocks (x.size(), 2, 1, sizes, [&] (size_t from, float* out, uint32_t n) {
                raising.raise (x.data() + from, out, n);
            });
            const auto lowered = inBlocks (x.size(), 1, 2, sizes, [&] (size_t from, float* out, uint32_t n) {
                lowering.lower (raisedInput.data() + from, out, n);
            });
            for (size_t i = 0; i < raised.size(); ++i)
                ASSERT_NEAR (raised[i], raisedWanted[i], 1e-6) << i;
            for (size_t i = 0; i < lowered.size(); ++i)
                ASSERT_NEAR (lowered[i], loweredWanted[i], 1e-6) << i;
            if (wholeRaise.empty())
            {
                wholeRaise = raised;
                wholeLower = lowered;
            }
            EXPECT_EQ (raised, wholeRaise);
            EXPECT_EQ (lowered, wholeLower);
        }
    }
}

TEST (AudioUpDnStep, ResetAndNewTapsStartFromSilence)
{
    const auto x = testsupport::noise (64, 5, 0.5f);
    AudioUpDnStep fresh (64), used (64);
    std::vector<float> wanted (128), out (128), scratch (128);
    fresh.raise (x.data(), wanted.data(), 64);
    used.raise (testsupport::noise (64, 6).data(), scratch.data(), 64);
    used.lower (scratch.data(), scratch.data(), 64);
    used.reset();
    used.raise (x.data(), out.data(), 64);
    EXPECT_EQ (out, wanted);

    used.raise (x.data(), scratch.data(), 64);
    used.setTaps (AliasingTaps::kHalfBandStep, AliasingTaps::kHalfBandStep);
    used.raise (x.data(), out.data(), 64);
    EXPECT_EQ (out, wanted);
}

// Around a stage that passes its input on, a cascade of any depth passes the band up to a quarter
// of the stream's rate flat.
TEST (AudioUpDnCascade, PassesTheBandFlat)
{
    constexpr double kRate = 88200.0; // the stream: a doubled 44100 Hz
    constexpr uint32_t kChunk = 128;
    const auto identity = [] (float*, uint32_t) {};
    for (int32_t levels = 0; levels <= AudioUpDnCascade::kMaxLevels; ++levels)
    {
        for (double frequency : { 100.0, 1000.0, 7000.0, 15000.0, 22000.0 })
        {
            SCOPED_TRACE (std::to_string (levels) + " levels, " + std::to_string (frequency) + " Hz");
            AudioUpDnCascade cascade (kChunk, AliasingTaps::kSteepFirstStep, AliasingTaps::kHalfBandFirstStep);
            cascade.setLevels (levels);
            ASSERT_EQ (cascade.getLevels(), levels);
            // Whole periods of the tone after the filters have filled.
            const int periods = int (std::lround (frequency * 0.2));
            const int length = int (std::lround (periods * kRate / frequency));
            auto x = testsupport::sine (frequency, kRate, 2048 + length, 0.5);
            for (size_t start = 0; start < x.size(); start += kChunk)
                cascade.process (x.data() + start, uint32_t (std::min (size_t (kChunk), x.size() - start)), identity);
            const std::complex<double> line = lineAt (x, frequency, kRate, 2048);
            EXPECT_NEAR (testsupport::toDb (std::abs (line) / 0.5), 0.0, levels == 0 ? 1e-6 : 0.01);
        }
    }
}

// Whatever a stage makes above the stream's Nyquist is removed before lowering: a tone the stage
// adds in the raised stream comes back more than 90 dB down where it would fold into the band.
TEST (AudioUpDnCascade, RemovesWhatTheStageMakesAboveTheStreamsNyquist)
{
    constexpr double kRate = 88200.0;
    constexpr uint32_t kChunk = 128;
    for (int32_t levels = 1; levels <= 3; ++levels)
    {
        const double raisedRate = kRate * double (1 << levels);
        // Tones that would fold to 5 kHz and 20 kHz in the stream (and so into the audio band).
        for (double frequency : { kRate - 5000.0, kRate + 20000.0, 2.0 * kRate - 5000.0 })
        {
            if (frequency >= raisedRate / 2.0)
                continue;
            SCOPED_TRACE (std::to_string (levels) + " levels, " + std::to_string (frequency) + " Hz");
            AudioUpDnCascade cascade (kChunk, AliasingTaps::kHalfBandFirstStep, AliasingTaps::kHalfBandFirstStep);
            cascade.setLevels (levels);
            size_t raisedPosition = 0;
            const auto addTone = [&] (float* raised, uint32_t count) {
                for (uint32_t i = 0; i < count; ++i, ++raisedPosition)
                    raised[i] += float (std::sin (2.0 * testsupport::kPi * frequency * double (raisedPosition) / raisedRate));
            };
            std::vector<float> x (8192, 0.0f);
            for (size_t start = 0; start < x.size(); start += kChunk)
                cascade.process (x.data() + start, kChunk, addTone);
            const double folded = std::fabs (kRate - std::fmod (frequency, kRate)) < kRate / 2.0
                                    ? std::fabs (kRate - std::fmod (frequency, kRate))
                                    : std::fmod (frequency, kRate);
            EXPECT_LT (testsupport::toDb (std::abs (lineAt (x, folded, kRate, 2048))), -90.0) << folded;
        }
    }
}

// Between two stages the steep first step keeps all of the stage's overtones out of the stream:
// a tone the stage adds just above the stream's Nyquist (that would fold to 40 kHz, above the
// audio band but into the next stage's input) comes back more than 85 dB down.
TEST (AudioUpDnCascade, SteepFirstStepKeepsTheFoldsOutOfTheWholeStream)
{
    constexpr double kRate = 88200.0;
    constexpr uint32_t kChunk = 128;
    constexpr double kTone = kRate / 2.0 + 4100.0;
    for (const auto* lowering : { &AliasingTaps::kSteepFirstStep, &AliasingTaps::kHalfBandFirstStep })
    {
        AudioUpDnCascade cascade (kChunk, AliasingTaps::kHalfBandFirstStep, *lowering);
        cascade.setLevels (2);
        size_t raisedPosition = 0;
        std::vector<float> x (8192, 0.0f);
        for (size_t start = 0; start < x.size(); start += kChunk)
            cascade.process (x.data() + start, kChunk, [&] (float* raised, uint32_t count) {
                for (uint32_t i = 0; i < count; ++i, ++raisedPosition)
                    raised[i] += float (std::sin (2.0 * testsupport::kPi * kTone * double (raisedPosition) / (4.0 * kRate)));
            });
        const double level = testsupport::toDb (std::abs (lineAt (x, kRate - kTone, kRate, 2048)));
        if (lowering == &AliasingTaps::kSteepFirstStep)
            EXPECT_LT (level, -85.0);
        else
            EXPECT_GT (level, -40.0); // the half-band step lets it through: why the steep one is there
    }
}

// All its steps are linear phase: an impulse comes back centred on the delay of half of each
// step's taps both ways (less the raised sample that lowering's odd pick gains), in stream samples.
TEST (AudioUpDnCascade, DelaysByHalfOfEveryStepsTaps)
{
    for (int32_t levels = 1; levels <= AudioUpDnCascade::kMaxLevels; ++levels)
    {
        SCOPED_TRACE (levels);
        AudioUpDnCascade cascade (128, AliasingTaps::kSteepFirstStep, AliasingTaps::kHalfBandFirstStep);
        cascade.setLevels (levels);
        std::vector<float> x (1024, 0.0f);
        x[100] = 1.0f;
        for (size_t start = 0; start < x.size(); start += 128)
            cascade.process (x.data() + start, 128, [] (float*, uint32_t) {});
        double wanted = 0.0;
        for (int32_t level = 1; level <= levels; ++level)
        {
            const int raising = level == 1 ? AliasingTaps::kSteepFirstStep.numTaps : AliasingTaps::kHalfBandStep.numTaps;
            const int lowering = level == 1 ? AliasingTaps::kHalfBandFirstStep.numTaps : AliasingTaps::kHalfBandStep.numTaps;
            wanted += ((raising - 1) / 2.0 + (lowering - 1) / 2.0 - 1.0) / double (1 << level);
        }
        double moment = 0.0, sum = 0.0;
        for (size_t i = 0; i < x.size(); ++i)
        {
            moment += double (i) * x[i];
            sum += x[i];
        }
        EXPECT_NEAR (moment / sum - 100.0, wanted, 1e-4);
    }
}

TEST (AudioUpDnCascade, ResetAndNewLevelsStartFromSilence)
{
    const auto x = testsupport::noise (128, 8, 0.5f);
    const auto square = [] (float* raised, uint32_t count) {
        for (uint32_t i = 0; i < count; ++i)
            raised[i] *= raised[i];
    };
    AudioUpDnCascade fresh (128, AliasingTaps::kSteepFirstStep, AliasingTaps::kSteepFirstStep);
    AudioUpDnCascade used (128, AliasingTaps::kSteepFirstStep, AliasingTaps::kSteepFirstStep);
    fresh.setLevels (3);
    used.setLevels (3);
    auto wanted = x;
    fresh.process (wanted.data(), 128, square);
    auto other = testsupport::noise (128, 9, 0.5f);
    used.process (other.data(), 128, square);
    used.reset();
    auto out = x;
    used.process (out.data(), 128, square);
    EXPECT_EQ (out, wanted);

    used.process (other.data(), 128, square);
    used.setLevels (3);
    out = x;
    used.process (out.data(), 128, square);
    EXPECT_EQ (out, wanted);
}
