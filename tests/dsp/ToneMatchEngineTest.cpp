#include "SpectrumProbe.h"
#include "TestSignals.h"

#include "framework/FftSetupPool.h"
#include "framework/ToneMatchEngine.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <thread>

using namespace DSPLib;

namespace
{
constexpr int kBins = ToneMatchEngine::kNumBins;
constexpr int kRing = ToneMatchEngine::kRingLength;
constexpr int kFrame = ToneMatchEngine::kAnalysisSize;

void feedInBlocks (ToneMatchEngine& engine, const std::vector<float>& signal, int blockSize)
{
    for (size_t start = 0; start < signal.size(); start += size_t (blockSize))
        engine.feed (signal.data() + start, int32_t (std::min (size_t (blockSize), signal.size() - start)));
}

/** The running maximum as a snapshot sees it, divided by the window sum. */
std::vector<float> runningMaximum (ToneMatchEngine& engine)
{
    engine.snapshotSource();
    std::vector<float> values (static_cast<size_t> (kBins));
    engine.getSourceSpectrum (values.data());
    return values;
}

double sumOf (const std::vector<float>& values)
{
    double sum = 0.0;
    for (float v : values)
        sum += v;
    return sum;
}

/** A sine that completes a whole number of cycles per analysis frame, so it sits on one bin. */
std::vector<float> binSine (int bin, int length, double amplitude)
{
    return testsupport::sine (double (bin), double (kFrame), length, amplitude);
}

std::vector<float> computedCurve (ToneMatchEngine& engine)
{
    engine.clearComputed();
    engine.computeCurve();
    std::vector<float> curve (static_cast<size_t> (ToneMatchEngine::kCurveLength));
    engine.copyResults (curve.data());
    return curve;
}
} // namespace

TEST (FftSetupPool, EntriesOfOneOrderAreSizedScaledAndReused)
{
    FftSetup* first = FftSetupPool::acquire (12);
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (first->getOrder(), 12);
    EXPECT_EQ (first->getSize(), 4096);
    EXPECT_DOUBLE_EQ (first->getScale(), 2.0 / 4096.0);

    FftSetup* second = FftSetupPool::acquire (12);
    EXPECT_NE (second, first); // held entries are never handed out twice
    FftSetupPool::release (first);
    FftSetup* again = FftSetupPool::acquire (12);
    EXPECT_EQ (again, first); // a released entry is reused with its tables
    FftSetupPool::release (again);
    FftSetupPool::release (second);

    for (int order : { 0, -1, 31 })
        EXPECT_EQ (FftSetupPool::acquire (order), nullptr) << order;
}

TEST (FftSetup, ForwardRdftUsesThePackedLayoutAndTheSineSign)
{
    FftSetupPool::Lease fft (12);
    const int n = fft->getSize();
    std::vector<double> a (static_cast<size_t> (n));
    for (int j = 0; j < n; ++j)
        a[size_t (j)] = 0.25 + 0.125 * ((j % 2) != 0 ? -1.0 : 1.0) + std::cos (2.0 * testsupport::kPi * 5 * j / n)
                        + 0.5 * std::sin (2.0 * testsupport::kPi * 9 * j / n);
    fft->rdftForward (a.data());

    std::vector<double> expected (size_t (n), 0.0);
    expected[0] = 0.25 * n; // bin 0
    expected[1] = 0.125 * n; // bin n/2
    expected[10] = 0.5 * n; // real part of bin 5
    expected[19] = 0.25 * n; // sine part of bin 9: positive for a sine
    for (int i = 0; i < n; ++i)
        ASSERT_NEAR (a[size_t (i)], expected[size_t (i)], 1e-9) << i;
}

TEST (FftSetup, InverseRdftTimesTheScaleRestoresTheInput)
{
    FftSetupPool::Lease fft (12);
    std::mt19937 random (3);
    std::uniform_real_distribution<double> uniform (-1.0, 1.0);
    std::vector<double> original (static_cast<size_t> (fft->getSize()));
    for (auto& v : original)
        v = uniform (random);
    auto a = original;
    fft->rdftForward (a.data());
    fft->rdftInverse (a.data());
    for (size_t i = 0; i < a.size(); ++i)
        ASSERT_NEAR (a[i] * fft->getScale(), original[i], 1e-12) << i;
}

TEST (FftSetupPool, ThreadsAcquiringAtOnceEachGetTheirOwnEntry)
{
    std::vector<std::thread> threads;
    std::vector<int> failures (4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back ([t, &failures] {
            for (int round = 0; round < 20; ++round)
            {
                FftSetupPool::Lease fft (10);
                std::vector<double> a (1024, 0.0);
                a[size_t (t + 1)] = 1.0; // an impulse: every bin has magnitude 1
                fft->rdftForward (a.data());
                if (std::fabs (a[0] - 1.0) > 1e-12 || std::fabs (std::hypot (a[6], a[7]) - 1.0) > 1e-12)
                    ++failures[size_t (t)];
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ (failures, std::vector<int> (4, 0));
}

TEST (ToneMatchEngine, WindowSumIsThatOfTheHammingWindow)
{
    ToneMatchEngine engine;
    EXPECT_NEAR (engine.getWindowSum(), 2211.3811f, 1e-3f);
}

TEST (ToneMatchEngine, AnalysesWhenTheRingIsFull)
{
    ToneMatchEngine engine;
    const auto noise = testsupport::noise (kRing, 4);
    // 512-sample blocks: the 64th lands at 32256 … 32767 and triggers the analysis.
    feedInBlocks (engine, std::vector<float> (noise.begin(), noise.begin() + 63 * 512), 512);
    EXPECT_EQ (sumOf (runningMaximum (engine)), 0.0);
    engine.feed (noise.data() + 63 * 512, 512);
    EXPECT_GT (sumOf (runningMaximum (engine)), 0.0);
}

TEST (ToneMatchEngine, ABlockPastTheRingEndIsCutAndTheNextBatchStartsEmpty)
{
    ToneMatchEngine engine;
    feedInBlocks (engine, std::vector<float> (32000, 0.0f), 1000);
    // 768 samples fill the ring; the 232 loud ones beyond its end are dropped.
    auto straddling = std::vector<float> (1000, 0.0f);
    std::fill (straddling.begin() + 768, straddling.end(), 0.9f);
    engine.feed (straddling.data(), 1000);
    EXPECT_EQ (sumOf (runningMaximum (engine)), 0.0);

    feedInBlocks (engine, std::vector<float> (size_t (kRing - 1), 0.0f), 4096);
    const float one = 0.5f;
    engine.feed (&one, 1); // exactly one ring later: the next batch, with none of the dropped samples
    const auto maximum = runningMaximum (engine);
    EXPECT_GT (sumOf (maximum), 0.0);
    EXPECT_LT (maximum[0], 0.5f / engine.getWindowSum()); // only the one sample, in the last frame
}

TEST (ToneMatchEngine, RunningMaximumRisesWithALouderPassageOnly)
{
    ToneMatchEngine engine;
    const int bin = 93;
    // A bin-centred sine of amplitude A reads A / 2 once divided by the window sum.
    feedInBlocks (engine, binSine (bin, kRing, 0.5), 256);
    auto maximum = runningMaximum (engine);
    EXPECT_EQ (std::max_element (maximum.begin(), maximum.end()) - maximum.begin(), bin);
    EXPECT_NEAR (maximum[bin], 0.25f, 1e-3f);

    feedInBlocks (engine, binSine (bin, kRing, 1.0), 256);
    EXPECT_NEAR (runningMaximum (engine)[bin], 0.5f, 1e-3f);

    feedInBlocks (engine, binSine (bin, kRing, 0.25), 256);
    EXPECT_NEAR (runningMaximum (engine)[bin], 0.5f, 1e-3f);
}

TEST (ToneMatchEngine, EveryFrameOfABatchCountsInItsAverage)
{
    ToneMatchEngine engine;
    const int bin = 200;
    // The sine fills the first of the eight frames only.
    auto signal = std::vector<float> (size_t (kRing), 0.0f);
    const auto sine = binSine (bin, kFrame, 1.0);
    std::copy (sine.begin(), sine.end(), signal.begin());
    feedInBlocks (engine, signal, 512);
    EXPECT_NEAR (runningMaximum (engine)[bin], 0.5f / 8.0f, 1e-3f);
}

TEST (ToneMatchEngine, StartCaptureEmptiesTheMaximumAndKeepsSnapshots)
{
    ToneMatchEngine engine;
    feedInBlocks (engine, binSine (50, kRing, 1.0), 512);
    engine.snapshotTarget();
    engine.startCapture();
    EXPECT_EQ (sumOf (runningMaximum (engine)), 0.0); // before any new sample arrives

    feedInBlocks (engine, binSine (70, kRing, 0.5), 512);
    const auto maximum = runningMaximum (engine);
    EXPECT_NEAR (maximum[70], 0.25f, 1e-3f);
    EXPECT_LT (maximum[50], 1e-4f); // the earlier capture is gone

    std::vector<float> kept (static_cast<size_t> (kBins));
    engine.getTargetSpectrum (kept.data());
    EXPECT_NEAR (kept[50], 0.5f, 1e-3f);
}

TEST (ToneMatchEngine, EqualCapturesGiveANearUnitImpulse)
{
    ToneMatchEngine engine;
    feedInBlocks (engine, testsupport::noise (2 * kRing, 8), 512);
    engine.snapshotSource();
    engine.snapshotTarget();
    const auto curve = computedCurve (engine);

    std::vector<float> ratio (static_cast<size_t> (kBins));
    engine.getRatioSpectrum (ratio.data());
    for (float r : ratio)
        ASSERT_FLOAT_EQ (r * engine.getWindowSum(), 1.0f);

    // An even-length linear-phase design has a zero at the Nyquist frequency, so the neutral
    // curve is a unit impulse with a small alternating tail: flat except near Nyquist.
    EXPECT_NEAR (curve[0], 1.0f, 0.05f);
    EXPECT_GT (testsupport::energyShareOfFirst (curve, 16), 0.99);
    for (double f : { 20.0, 1000.0, 10000.0, 18000.0 })
        EXPECT_NEAR (testsupport::toDb (testsupport::firMagnitudeAt (curve, f, 44100.0)), 0.0, 0.05) << f;
}

TEST (ToneMatchEngine, SilentSourceGivesAFiniteNeutralCurve)
{
    ToneMatchEngine engine;
    feedInBlocks (engine, std::vector<float> (size_t (kRing), 0.0f), 512);
    engine.snapshotSource(); // all bins exactly 0
    feedInBlocks (engine, testsupport::noise (kRing, 2), 512);
    engine.snapshotTarget();
    const auto curve = computedCurve (engine);
    EXPECT_TRUE (testsupport::allFinite (curve));
    EXPECT_NEAR (curve[0], 1.0f, 0.05f);
    EXPECT_GT (testsupport::energyShareOfFirst (curve, 16), 0.99);
}

TEST (ToneMatchEngine, ComputesOnlyOnceUntilCleared)
{
    ToneMatchEngine engine;
    feedInBlocks (engine, testsupport::noise (kRing, 5), 512);
    engine.snapshotSource();
    engine.snapshotTarget();
    const auto neutral = computedCurve (engine);

    feedInBlocks (engine, binSine (300, kRing, 1.0), 512);
    engine.snapshotTarget();
    engine.computeCurve(); // still computed: nothing changes
    std::vector<float> unchanged (neutral.size());
    engine.copyResults (unchanged.data());
    EXPECT_EQ (unchanged, neutral);
    EXPECT_NE (computedCurve (engine), neutral);
}

// The design of the curve, checked on a magnitude with a broad boost and a dip.
namespace
{
double exampleMagnitude (double normalisedFrequency)
{
    return 1.0 + 1.5 * std::exp (-std::pow ((normalisedFrequency - 0.1) / 0.05, 2.0))
           - 0.6 * std::exp (-std::pow ((normalisedFrequency - 0.5) / 0.1, 2.0));
}

std::vector<float> exampleDesign()
{
    std::vector<double> frequencies (2048), magnitudes (2048);
    for (int j = 0; j < 2048; ++j)
    {
        frequencies[size_t (j)] = j / 2048.0;
        magnitudes[size_t (j)] = exampleMagnitude (j / 2048.0);
    }
    return designFirByFrequencySampling (frequencies, magnitudes);
}
} // namespace

TEST (FirDesign, FrequencySamplingGivesALinearPhaseFirOfTheRequestedMagnitude)
{
    const auto taps = exampleDesign();
    ASSERT_EQ (taps.size(), 2048u);
    for (size_t m = 0; m < 1024; ++m)
        ASSERT_NEAR (taps[m], taps[2047 - m], 1e-6f) << m; // symmetric about 1023.5
    for (double f : { 0.01, 0.1, 0.3, 0.5, 0.8 })
        EXPECT_NEAR (testsupport::toDb (testsupport::firMagnitudeAt (taps, f, 2.0)),
                     testsupport::toDb (exampleMagnitude (f)), 0.05)
            << f;
}

TEST (FirDesign, MinimumPhaseKeepsTheMagnitudeAndPutsTheEnergyFirst)
{
    const auto linear = exampleDesign();
    std::vector<double> taps (linear.begin(), linear.end());
    makeMinimumPhase (taps.data());
    const std::vector<float> minimum (taps.begin(), taps.end());

    // The cepstrum of a 4096-point transform is slightly aliased, which shows only close to the
    // design's zero at the Nyquist frequency.
    for (double f : { 0.005, 0.05, 0.1, 0.2, 0.5, 0.7, 0.8 })
        EXPECT_NEAR (testsupport::toDb (testsupport::firMagnitudeAt (minimum, f, 2.0)),
                     testsupport::toDb (testsupport::firMagnitudeAt (linear, f, 2.0)), 0.05)
            << f;

    // A minimum-phase filter has at least as much energy in every prefix as any filter of the same
    // magnitude, here the linear-phase one, whose energy sits around sample 1023.5.
    for (size_t prefix : { 1, 8, 64, 512, 1024 })
        EXPECT_GE (testsupport::energyShareOfFirst (minimum, prefix) + 1e-6, testsupport::energyShareOfFirst (linear, prefix))
            << prefix;
    EXPECT_GT (testsupport::energyShareOfFirst (minimum, 64), 0.99);
    EXPECT_LT (testsupport::energyShareOfFirst (linear, 64), 0.01);
}
