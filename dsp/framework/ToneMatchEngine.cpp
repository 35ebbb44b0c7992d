/*
 * Measures the spectra of captured audio and designs a minimum-phase FIR that turns one into the
 * other. Samples go from feed() into the ring, a full ring raises the running maximum, and the
 * snapshots freeze that maximum as source or target. The design then passes through
 * CurveDesignWork in a fixed order: sampleFrequencies, windowedTaps, cepstrumOfTaps,
 * minimumPhaseTaps. Each step reads what the one before left in the shared buffers, so none can be
 * skipped or reordered. The two free functions at the end run parts of the same chain on a work
 * object of their own.
 */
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
    constexpr int32_t kHalfTransform = kTransformSize / 2;

    constexpr int32_t kNumTaps = ToneMatchEngine::kCurveLength;
    constexpr int32_t kGridHalf = 2048; // 2^ceil(log2(kNumTaps))
    constexpr int32_t kGridPoints = kGridHalf + 1;
    // Integer division: 2048 / 25 gives 81.
    constexpr int32_t kLap = kGridHalf / 25; // transition width of a jump
    static_assert (2 * kGridHalf == kTransformSize, "the design transform is the pool's order-12 size");

    // A source bin below this share of the source's loudest bin (-120 dB) counts as this much, so
    // that silent bins give a large but finite correction instead of an infinite one.
    constexpr float kSourceFloor = 1.0e-6f;

    // Keeps log() finite for bins of exactly zero.
    constexpr double kLogFloor = 1.0e-50;
} // namespace

/** Everything one design touches, allocated once, and the order-12 transform held for the
    engine's life: the steps below allocate nothing. */
struct CurveDesignWork
{
    CurveDesignWork()
        : fft (kTransformOrder),
          frequencies (size_t (ToneMatchEngine::kNumBins)),
          magnitudes (size_t (ToneMatchEngine::kNumBins)),
          grid (size_t (kGridPoints)),
          impulse (size_t (kTransformSize)),
          taps (size_t (kNumTaps)),
          a (size_t (kTransformSize)),
          magnitude (size_t (kHalfTransform))
    {
    }

    FftSetupPool::Lease fft;
    std::vector<double> frequencies, magnitudes; // the design's points
    std::vector<std::complex<double>> grid;
    std::vector<double> impulse;
    std::vector<double> taps; // the linear-phase design, then its minimum-phase form
    std::vector<double> a; // the minimum-phase transform's work array
    std::vector<double> magnitude;
    double dc = 0.0;
    double nyquist = 0.0;

    // MATLAB-style fir2: the magnitude is interpolated on a grid of 2049 points (0 … Nyquist),
    // given a delay of half the filter length, and (windowedTaps) transformed back and windowed.
    void sampleFrequencies (int32_t numPoints)
    {
        // The grid is cleared first because a work object is used again for later designs; with
        // fewer than two points it stays all zero.
        std::fill (grid.begin(), grid.end(), 0.0);
        if (numPoints < 2)
            return;
        frequencies[0] = 0.0;
        // Forcing the last frequency to 1 makes the final segment end at floor(2049 · 1) = 2049,
        // the last grid point. In the engine's own design this moves bin 2047 from 2047/2048 onto
        // Nyquist.
        frequencies[size_t (numPoints - 1)] = 1.0;

        grid[0] = magnitudes[0];
        // nb and ne are the first and last grid positions of a segment, counted from 1, hence the
        // j - 1 when the grid is written.
        int32_t nb = 1;
        for (int32_t i = 0; i + 1 < numPoints; ++i)
        {
            int32_t ne;
            if (frequencies[size_t (i + 1)] == frequencies[size_t (i)])
            {
                // A jump is centred on the current position and overwrites points of the segment
                // before it: nb = 1000 becomes ceil(1000 - 40.5) = 960 and ne = 1041, so the ramp
                // covers 81 steps.
                nb = int32_t (std::ceil (double (nb) - double (kLap) / 2.0));
                ne = nb + kLap;
            }
            else
            {
                // For the engine's 2048 bins, segment i normally covers the single point i + 1,
                // which takes magnitude i. The last segment covers points 2047 to 2049, which take
                // magnitude 2046, the mean of 2046 and 2047, and magnitude 2047.
                ne = int32_t (std::floor (double (kGridPoints) * frequencies[size_t (i + 1)]));
            }
            for (int32_t j = nb; j <= ne; ++j)
            {
                if (j < 1 || j > kGridPoints)
                    continue; // a jump too close to either end of the band
                // A segment of one point would divide by zero here; it takes the magnitude at its
                // lower end.
                const double t = ne == nb ? 0.0 : double (j - nb) / double (ne - nb);
                grid[size_t (j - 1)] = (1.0 - t) * magnitudes[size_t (i)] + t * magnitudes[size_t (i + 1)];
            }
            nb = ne + 1;
        }

        // Half the filter length is 1023.5 samples. The phase falls linearly with k, which centres
        // the impulse inside the first 2048 samples, the part that windowedTaps keeps.
        const double delay = 0.5 * double (kNumTaps - 1);
        for (int32_t k = 0; k < kGridPoints; ++k)
            grid[size_t (k)] *= std::polar (1.0, -delay * kPi * double (k) / double (kGridHalf));
    }

    /** The grid back to kNumTaps Hamming-windowed taps, rounded to float as a design's taps are. */
    void windowedTaps()
    {
        fft->inverseReal (grid.data(), impulse.data());
        for (int32_t m = 0; m < kNumTaps; ++m)
        {
            // The window is 0.08 at both ends and close to 1 around the centre, in step with the
            // delay given to the grid.
            const double hamming = 0.54 - 0.46 * std::cos (2.0 * kPi * double (m) / double (kNumTaps - 1));
            taps[size_t (m)] = double (float (impulse[size_t (m)] / double (kTransformSize) * hamming));
        }
    }

    // Homomorphic minimum phase: the log magnitude's real cepstrum (cepstrumOfTaps), folded onto
    // positive quefrencies, gives the minimum phase; the magnitude is kept and combined with it
    // (minimumPhaseTaps).
    void cepstrumOfTaps()
    {
        // The taps fill the first half of the transform and zeros the second. The padding samples
        // the log magnitude more finely, which reduces the aliasing of the cepstrum.
        std::fill (a.begin(), a.end(), 0.0);
        std::copy (taps.begin(), taps.end(), a.begin());
        fft->rdftForward (a.data());

        // The transform is packed: a[0] holds DC, a[1] Nyquist, and each later pair the real and
        // imaginary part of bin k. DC and Nyquist are real, so they are saved with their sign for
        // minimumPhaseTaps to put back.
        dc = a[0];
        nyquist = a[1];
        std::fill (magnitude.begin(), magnitude.end(), 0.0);
        a[0] = std::log (std::fabs (dc) + kLogFloor);
        a[1] = std::log (std::fabs (nyquist) + kLogFloor);
        for (int32_t k = 1; k < kHalfTransform; ++k)
        {
            magnitude[size_t (k)] = std::sqrt (a[2 * k] * a[2 * k] + a[2 * k + 1] * a[2 * k + 1]);
            a[2 * k] = std::log (magnitude[size_t (k)] + kLogFloor);
            a[2 * k + 1] = 0.0;
        }

        fft->rdftInverse (a.data()); // the real cepstrum, times n/2
    }

    void minimumPhaseTaps()
    {
        const double scale = fft->getScale();
        // Keeping the first half and negating the second makes the sequence odd: a[i] and a[n - i]
        // become c and -c. The transform of an odd sequence is purely imaginary, and here that
        // part is the minimum phase. Entries 0 and n/2 have no partner and would add only to the
        // real part, so they are zeroed.
        a[0] = 0.0;
        for (int32_t i = 1; i < kHalfTransform; ++i)
            a[size_t (i)] *= scale;
        a[size_t (kHalfTransform)] = 0.0;
        for (int32_t i = kHalfTransform + 1; i < kTransformSize; ++i)
            a[size_t (i)] *= -scale;

        fft->rdftForward (a.data()); // the sine parts are now the phases

        a[0] = dc;
        a[1] = nyquist;
        for (int32_t k = 1; k < kHalfTransform; ++k)
        {
            const double phase = a[2 * k + 1];
            // Rebuilds bin k from its saved magnitude and new phase. A magnitude of 2 with phase 0
            // gives the pair (2, 0).
            a[2 * k] = std::cos (phase) * magnitude[size_t (k)];
            a[2 * k + 1] = std::sin (phase) * magnitude[size_t (k)];
        }

        fft->rdftInverse (a.data());
        // Minimum phase gathers the energy at the start, so the first 2048 samples are kept and
        // the tail is dropped.
        for (int32_t i = 0; i < kNumTaps; ++i)
            taps[size_t (i)] = a[size_t (i)] * scale;
    }
};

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
      curve (size_t (kCurveLength), 0.0f),
      work (std::make_unique<CurveDesignWork>())
{
    for (int32_t j = 0; j < kAnalysisSize; ++j)
    {
        window[size_t (j)] = float (0.54 - 0.46 * std::cos (2.0 * kPi * double (j) / double (kAnalysisSize - 1)));
        // The sum is the DC bin that a constant input of 1 would give, which makes it the divisor
        // for reported spectra.
        windowSum += window[size_t (j)];
    }
}

ToneMatchEngine::~ToneMatchEngine()
{
    kiss_fftr_free (forwardTransform);
}

void ToneMatchEngine::startCapture()
{
    std::fill (ring.begin(), ring.end(), 0.0f);
    std::fill (windowedFrame.begin(), windowedFrame.end(), 0.0f);
    std::fill (batchSpectrum.begin(), batchSpectrum.end(), 0.0f);
    std::fill (runningMaximum.begin(), runningMaximum.end(), 0.0f);
    writePosition = 0;
}

void ToneMatchEngine::feed (const float* samples, int32_t n)
{
    if (samples == nullptr || n <= 0)
        return;

    // A block that ends exactly at the ring's end takes the path below: 32512 + 256 = 32768 starts
    // an analysis. writePosition therefore stays below kRingLength between calls.
    if (writePosition + n < kRingLength)
    {
        std::copy (samples, samples + n, ring.begin() + writePosition);
        writePosition += n;
        return;
    }

    // From position 32700, a block of 256 gives its first 68 samples to the ring and the other 188
    // are dropped.
    std::copy (samples, samples + (kRingLength - writePosition), ring.begin() + writePosition);
    writePosition = 0;
    analyseRing();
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
        // The real transform writes 2049 bins, which is why the scratch buffer holds one more than
        // kNumBins; the Nyquist bin is not used.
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

void ToneMatchEngine::snapshotSource()
{
    std::copy (runningMaximum.begin(), runningMaximum.end(), source.begin());
}

void ToneMatchEngine::snapshotTarget()
{
    std::copy (runningMaximum.begin(), runningMaximum.end(), target.begin());
}

void ToneMatchEngine::startCurve()
{
    // The curve keeps the taps of the last finished design until step 4 replaces them, so
    // copyResults returns the old curve while a design is under way.
    computed = false;
    designStep = 1;
}

bool ToneMatchEngine::continueCurve()
{
    CurveDesignWork& w = *work;
    switch (designStep)
    {
        case 1:
            // The snapshots are read in this step alone; one taken later leaves the design under
            // way unchanged.
            computeRatio();
            for (int32_t j = 0; j < kNumBins; ++j)
            {
                w.frequencies[size_t (j)] = double (j) / double (kNumBins);
                w.magnitudes[size_t (j)] = double (ratio[size_t (j)]);
            }
            w.sampleFrequencies (kNumBins);
            break;
        case 2: w.windowedTaps(); break;
        case 3: w.cepstrumOfTaps(); break;
        case 4:
            w.minimumPhaseTaps();
            std::transform (w.taps.begin(), w.taps.end(), curve.begin(), [] (double t) { return float (t); });
            computed = true;
            designStep = 0;
            return true;
        // Returning before the increment keeps designStep at 0 when nothing is being designed.
        default: return false;
    }
    ++designStep;
    return false;
}

void ToneMatchEngine::computeCurve()
{
    // A new snapshot does not clear this flag, so the owner has to call clearComputed before the
    // next call can take the snapshot into account.
    if (computed)
        return;
    startCurve();
    while (! continueCurve())
    {
    }
}

void ToneMatchEngine::computeRatio()
{
    const float sourcePeak = *std::max_element (source.begin(), source.end());
    // Written as a negation so that a NaN peak takes this branch too.
    if (! (sourcePeak > 0.0f))
    {
        // Nothing was captured as the source: there is nothing to correct.
        std::fill (ratio.begin(), ratio.end(), 1.0f);
        return;
    }
    // With a source peak of 100 the floor is 0.0001, so a silent source bin under a target of 2
    // gives a ratio of 20000.
    const float floor = sourcePeak * kSourceFloor;
    for (size_t j = 0; j < ratio.size(); ++j)
        ratio[j] = target[j] / std::max (source[j], floor);
}

void ToneMatchEngine::copyResults (float* destination) const
{
    std::copy (curve.begin(), curve.end(), destination);
}

void ToneMatchEngine::getSourceSpectrum (float* destination) const
{
    copyScaled (source, destination);
}

void ToneMatchEngine::getTargetSpectrum (float* destination) const
{
    copyScaled (target, destination);
}

void ToneMatchEngine::getRatioSpectrum (float* destination) const
{
    copyScaled (ratio, destination);
}

void ToneMatchEngine::copyScaled (const std::vector<float>& values, float* destination) const
{
    // The ratio spectrum goes through the same division, so a ratio of 1 is reported as about
    // 0.00045.
    std::transform (values.begin(), values.end(), destination, [this] (float v) { return v / windowSum; });
}

std::vector<float> designFirByFrequencySampling (std::vector<double> frequencies, const std::vector<double>& magnitudes)
{
    std::vector<float> taps (size_t (kNumTaps), 0.0f);
    // The shorter list decides the number of points. With fewer than two the result is 2048 zero
    // taps.
    const auto numPoints = int32_t (std::min (frequencies.size(), magnitudes.size()));
    if (numPoints < 2)
        return taps;
    auto work = std::make_unique<CurveDesignWork>();
    work->frequencies = std::move (frequencies);
    work->magnitudes = magnitudes;
    work->sampleFrequencies (numPoints);
    work->windowedTaps();
    std::transform (work->taps.begin(), work->taps.end(), taps.begin(), [] (double t) { return float (t); });
    return taps;
}

void makeMinimumPhase (double* taps)
{
    auto work = std::make_unique<CurveDesignWork>();
    // The caller must supply 2048 readable and writable doubles; they are overwritten only after
    // both steps have finished.
    std::copy (taps, taps + kNumTaps, work->taps.begin());
    work->cepstrumOfTaps();
    work->minimumPhaseTaps();
    std::copy (work->taps.begin(), work->taps.end(), taps);
}
} // namespace DSPLib
