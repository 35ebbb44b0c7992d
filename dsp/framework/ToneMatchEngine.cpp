#include "ToneMatchEngine.h"

#include "FftSetupPool.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace DSPLib
{
namespace
{
    constexpr double kPi = 3.14159265358979323846;
    constexpr int32_t kTransformOrder = 12; // 4096 points
    constexpr int32_t kTransformSize = int32_t (1) << kTransformOrder;

    // A source bin below this share of the source's loudest bin (-120 dB) counts as this much, so
    // that silent bins give a large but finite correction instead of an infinite one.
    constexpr float kSourceFloor = 1.0e-6f;

    // Keeps log() finite for bins of exactly zero.
    constexpr double kLogFloor = 1.0e-50;
} // namespace

ToneMatchEngine::ToneMatchEngine()
    : window (size_t (kAnalysisSize)),
      forwardTransform (kiss_fftr_alloc (kAnalysisSize, 0, nullptr, nullptr)),
      ring (size_t (kRingLength), 0.0f),
      windowedFrame (size_t (kAnalysisSize), 0.0f),
      spectrumScratch (size_t (kNumBins + 1), kiss_fft_cpx { 0.0f, 0.0f }),
      batchSpectrum (size_t (kNumBins), 0.0f),
      runningMaximum (size_t (kNumBins), 0.0f),
      source (size_t (kNumBins), 0.0f),
      target (size_t (kNumBins), 0.0f),
      ratio (size_t (kNumBins), 0.0f),
      curve (size_t (kCurveLength), 0.0f)
{
    for (int32_t j = 0; j < kAnalysisSize; ++j)
    {
        window[size_t (j)] = float (0.54 - 0.46 * std::cos (2.0 * kPi * double (j) / double (kAnalysisSize - 1)));
        windowSum += window[size_t (j)];
    }
    publishedMaximum.forEachSlot ([] (MaximumSnapshot& slot) { slot.values.assign (size_t (kNumBins), 0.0f); });
}

ToneMatchEngine::~ToneMatchEngine()
{
    kiss_fftr_free (forwardTransform);
}

void ToneMatchEngine::startCapture()
{
    std::lock_guard<std::mutex> guard (controlLock);
    requestedCapture.fetch_add (1, std::memory_order_acq_rel);
}

void ToneMatchEngine::feed (const float* samples, int32_t n)
{
    if (samples == nullptr || n <= 0)
        return;
    beginRequestedCapture();

    if (writePosition + n < kRingLength)
    {
        std::copy (samples, samples + n, ring.begin() + writePosition);
        writePosition += n;
        return;
    }

    std::copy (samples, samples + (kRingLength - writePosition), ring.begin() + writePosition);
    writePosition = 0;
    analyseRing();
    publishRunningMaximum();
}

void ToneMatchEngine::beginRequestedCapture()
{
    const uint32_t requested = requestedCapture.load (std::memory_order_acquire);
    if (requested == currentCapture)
        return;
    currentCapture = requested;
    std::fill (ring.begin(), ring.end(), 0.0f);
    std::fill (windowedFrame.begin(), windowedFrame.end(), 0.0f);
    std::fill (batchSpectrum.begin(), batchSpectrum.end(), 0.0f);
    std::fill (runningMaximum.begin(), runningMaximum.end(), 0.0f);
    writePosition = 0;
}

void ToneMatchEngine::analyseRing()
{
    // The batch spectrum is the mean magnitude of the ring's eight frames, so every captured
    // sample counts and the estimate is steadier than one frame's.
    std::fill (batchSpectrum.begin(), batchSpectrum.end(), 0.0f);
    for (int32_t frame = 0; frame < kFramesPerBatch; ++frame)
    {
        const float* samples = ring.data() + frame * kAnalysisSize;
        for (int32_t j = 0; j < kAnalysisSize; ++j)
            windowedFrame[size_t (j)] = samples[j] * window[size_t (j)];
        kiss_fftr (forwardTransform, windowedFrame.data(), spectrumScratch.data());
        for (int32_t k = 0; k < kNumBins; ++k)
        {
            const kiss_fft_cpx bin = spectrumScratch[size_t (k)];
            batchSpectrum[size_t (k)] += std::sqrt (bin.r * bin.r + bin.i * bin.i);
        }
    }
    for (int32_t k = 0; k < kNumBins; ++k)
    {
        const float mean = batchSpectrum[size_t (k)] / float (kFramesPerBatch);
        batchSpectrum[size_t (k)] = mean;
        if (mean > runningMaximum[size_t (k)])
            runningMaximum[size_t (k)] = mean;
    }
}

void ToneMatchEngine::publishRunningMaximum()
{
    MaximumSnapshot& slot = publishedMaximum.writeSlot();
    slot.capture = currentCapture;
    std::copy (runningMaximum.begin(), runningMaximum.end(), slot.values.begin());
    publishedMaximum.publish();
}

void ToneMatchEngine::snapshotSource()
{
    std::lock_guard<std::mutex> guard (controlLock);
    snapshotInto (source);
}

void ToneMatchEngine::snapshotTarget()
{
    std::lock_guard<std::mutex> guard (controlLock);
    snapshotInto (target);
}

void ToneMatchEngine::snapshotInto (std::vector<float>& destination)
{
    publishedMaximum.fetch();
    const MaximumSnapshot& latest = publishedMaximum.readSlot();
    // Until the audio thread has analysed a batch of the current capture, its maximum is empty.
    if (latest.capture == requestedCapture.load (std::memory_order_acquire))
        std::copy (latest.values.begin(), latest.values.end(), destination.begin());
    else
        std::fill (destination.begin(), destination.end(), 0.0f);
}

void ToneMatchEngine::clearComputed()
{
    std::lock_guard<std::mutex> guard (controlLock);
    computed = false;
}

void ToneMatchEngine::computeCurve()
{
    std::lock_guard<std::mutex> guard (controlLock);
    if (computed)
        return;
    computeRatio();

    std::vector<double> frequencies (static_cast<size_t> (kNumBins)), magnitudes (static_cast<size_t> (kNumBins));
    for (int32_t j = 0; j < kNumBins; ++j)
    {
        frequencies[size_t (j)] = double (j) / double (kNumBins);
        magnitudes[size_t (j)] = double (ratio[size_t (j)]);
    }
    const std::vector<float> linearPhase = designFirByFrequencySampling (frequencies, magnitudes);

    std::vector<double> taps (linearPhase.begin(), linearPhase.end());
    makeMinimumPhase (taps.data());
    std::transform (taps.begin(), taps.end(), curve.begin(), [] (double t) { return float (t); });
    computed = true;
}

void ToneMatchEngine::computeRatio()
{
    const float sourcePeak = *std::max_element (source.begin(), source.end());
    if (! (sourcePeak > 0.0f))
    {
        // Nothing was captured as the source: there is nothing to correct.
        std::fill (ratio.begin(), ratio.end(), 1.0f);
        return;
    }
    const float floor = sourcePeak * kSourceFloor;
    for (size_t j = 0; j < ratio.size(); ++j)
        ratio[j] = target[j] / std::max (source[j], floor);
}

void ToneMatchEngine::copyResults (float* destination)
{
    std::lock_guard<std::mutex> guard (controlLock);
    std::copy (curve.begin(), curve.end(), destination);
}

void ToneMatchEngine::getSourceSpectrum (float* destination)
{
    std::lock_guard<std::mutex> guard (controlLock);
    copyScaled (source, destination);
}

void ToneMatchEngine::getTargetSpectrum (float* destination)
{
    std::lock_guard<std::mutex> guard (controlLock);
    copyScaled (target, destination);
}

void ToneMatchEngine::getRatioSpectrum (float* destination)
{
    std::lock_guard<std::mutex> guard (controlLock);
    copyScaled (ratio, destination);
}

void ToneMatchEngine::copyScaled (const std::vector<float>& values, float* destination) const
{
    std::transform (values.begin(), values.end(), destination, [this] (float v) { return v / windowSum; });
}

// MATLAB-style fir2: the magnitude is interpolated on a grid of 2049 points (0 … Nyquist), given a
// delay of half the filter length, transformed back and windowed.
std::vector<float> designFirByFrequencySampling (std::vector<double> frequencies, const std::vector<double>& magnitudes)
{
    constexpr int32_t numTaps = ToneMatchEngine::kCurveLength;
    constexpr int32_t gridHalf = 2048; // 2^ceil(log2(numTaps))
    constexpr int32_t gridPoints = gridHalf + 1;
    constexpr int32_t lap = gridHalf / 25; // transition width of a jump
    static_assert (2 * gridHalf == kTransformSize, "the design transform is the pool's order-12 size");

    std::vector<float> taps (size_t (numTaps), 0.0f);
    const auto numPoints = int32_t (std::min (frequencies.size(), magnitudes.size()));
    if (numPoints < 2)
        return taps;
    frequencies[0] = 0.0;
    frequencies[size_t (numPoints - 1)] = 1.0;

    std::vector<std::complex<double>> grid (size_t (gridPoints), 0.0);
    grid[0] = magnitudes[0];
    int32_t nb = 1;
    for (int32_t i = 0; i + 1 < numPoints; ++i)
    {
        int32_t ne;
        if (frequencies[size_t (i + 1)] == frequencies[size_t (i)])
        {
            nb = int32_t (std::ceil (double (nb) - double (lap) / 2.0));
            ne = nb + lap;
        }
        else
        {
            ne = int32_t (std::floor (double (gridPoints) * frequencies[size_t (i + 1)]));
        }
        for (int32_t j = nb; j <= ne; ++j)
        {
            if (j < 1 || j > gridPoints)
                continue; // a jump too close to either end of the band
            const double t = ne == nb ? 0.0 : double (j - nb) / double (ne - nb);
            grid[size_t (j - 1)] = (1.0 - t) * magnitudes[size_t (i)] + t * magnitudes[size_t (i + 1)];
        }
        nb = ne + 1;
    }

    const double delay = 0.5 * double (numTaps - 1);
    for (int32_t k = 0; k < gridPoints; ++k)
        grid[size_t (k)] *= std::polar (1.0, -delay * kPi * double (k) / double (gridHalf));

    std::vector<double> impulse (static_cast<size_t> (kTransformSize));
    {
        FftSetupPool::Lease fft (kTransformOrder);
        fft->inverseReal (grid.data(), impulse.data());
    }
    for (int32_t m = 0; m < numTaps; ++m)
    {
        const double hamming = 0.54 - 0.46 * std::cos (2.0 * kPi * double (m) / double (numTaps - 1));
        taps[size_t (m)] = float (impulse[size_t (m)] / double (kTransformSize) * hamming);
    }
    return taps;
}

// Homomorphic minimum phase: the log magnitude's real cepstrum, folded onto positive quefrencies,
// gives the minimum phase; the magnitude is kept and combined with it.
void makeMinimumPhase (double* taps)
{
    constexpr int32_t n = kTransformSize;
    constexpr int32_t half = n / 2;
    FftSetupPool::Lease fft (kTransformOrder);
    const double scale = fft->getScale();

    std::vector<double> a (size_t (n), 0.0);
    std::copy (taps, taps + ToneMatchEngine::kCurveLength, a.begin());
    fft->rdftForward (a.data());

    const double dc = a[0];
    const double nyquist = a[1];
    std::vector<double> magnitude (size_t (half), 0.0);
    a[0] = std::log (std::fabs (dc) + kLogFloor);
    a[1] = std::log (std::fabs (nyquist) + kLogFloor);
    for (int32_t k = 1; k < half; ++k)
    {
        magnitude[size_t (k)] = std::sqrt (a[2 * k] * a[2 * k] + a[2 * k + 1] * a[2 * k + 1]);
        a[2 * k] = std::log (magnitude[size_t (k)] + kLogFloor);
        a[2 * k + 1] = 0.0;
    }

    fft->rdftInverse (a.data()); // the real cepstrum, times n/2

    a[0] = 0.0;
    for (int32_t i = 1; i < half; ++i)
        a[size_t (i)] *= scale;
    a[size_t (half)] = 0.0;
    for (int32_t i = half + 1; i < n; ++i)
        a[size_t (i)] *= -scale;

    fft->rdftForward (a.data()); // the sine parts are now the phases

    a[0] = dc;
    a[1] = nyquist;
    for (int32_t k = 1; k < half; ++k)
    {
        const double phase = a[2 * k + 1];
        a[2 * k] = std::cos (phase) * magnitude[size_t (k)];
        a[2 * k + 1] = std::sin (phase) * magnitude[size_t (k)];
    }

    fft->rdftInverse (a.data());
    for (int32_t i = 0; i < ToneMatchEngine::kCurveLength; ++i)
        taps[i] = a[size_t (i)] * scale;
}
} // namespace DSPLib
