#pragma once

#include <kiss_fftr.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace DSPLib
{
/** The buffers and transform tables of one curve design. */
struct CurveDesignWork;

/** Analysis and design behind tone matching. While the block captures, its audio thread feeds
    its output here as a mono stream; every 32768 samples the engine averages the magnitude
    spectra of eight Hamming-windowed 4096-point frames and raises a per-bin running maximum.
    The block snapshots that maximum twice, as the source (the amp's own sound) and as the target
    (the sound to match); the engine then designs a 2048-tap FIR whose magnitude is target /
    source, by frequency sampling, and makes it minimum phase.

    Threads: everything after construction runs on the owner's audio thread (or while it does not
    process) and never allocates or locks: the construction allocates every buffer and takes the
    transform tables it designs with from FftSetupPool for the engine's life. The design comes in
    four steps of about equal cost (continueCurve), so that an owner can spread it over four
    blocks instead of spending it all in one. */
class ToneMatchEngine
{
public:
    static constexpr int32_t kAnalysisSize = 4096;
    static constexpr int32_t kNumBins = kAnalysisSize / 2;
    static constexpr int32_t kFramesPerBatch = 8;
    static constexpr int32_t kRingLength = kFramesPerBatch * kAnalysisSize;
    static constexpr int32_t kCurveLength = 2048;

    /** May allocate and lock (the FFT pool): not on the audio thread. */
    ToneMatchEngine();
    ~ToneMatchEngine();

    ToneMatchEngine (const ToneMatchEngine&) = delete;
    ToneMatchEngine& operator= (const ToneMatchEngine&) = delete;

    /** Starts a new capture: the ring and the running maximum are emptied. Snapshots stay. */
    void startCapture();

    /** Appends samples to the capture ring and analyses it whenever it is full. A block that
        reaches past the ring's end is cut there; the next batch starts empty. */
    void feed (const float* samples, int32_t n);

    /** Copy the running maximum (as of the last analysed batch) into the source or target
        spectrum. */
    void snapshotSource();
    void snapshotTarget();

    /** Begins designing the curve from the snapshots, replacing a design under way. Source bins
        more than 120 dB below the source's loudest count as that level, so silent bins give a
        large but finite correction; a silent source gives a neutral curve. */
    void startCurve();
    /** Runs the next of the design's four steps; true when this step completed the curve (the
        computed flag is then set). False when no design is under way. */
    bool continueCurve();
    bool isDesigning() const { return designStep != 0; }

    /** The whole design at once, unless the curve was computed already. */
    void computeCurve();
    /** Lets the next computeCurve compute again. */
    void clearComputed() { computed = false; }
    bool isComputed() const { return computed; }
    /** The kCurveLength taps of the last completed curve. */
    void copyResults (float* destination) const;

    /** kNumBins values of the source, target or ratio spectrum, each divided by the window sum. */
    void getSourceSpectrum (float* destination) const;
    void getTargetSpectrum (float* destination) const;
    void getRatioSpectrum (float* destination) const;

    /** Sum of the analysis window (2211.3811). */
    float getWindowSum() const { return windowSum; }

private:
    void analyseRing();
    void computeRatio();
    void copyScaled (const std::vector<float>& values, float* destination) const;

    std::vector<float> window;
    float windowSum = 0.0f;

    kiss_fftr_cfg forwardTransform = nullptr;
    std::vector<float> ring;
    int32_t writePosition = 0;
    std::vector<float> windowedFrame;
    std::vector<kiss_fft_cpx> spectrumScratch;
    std::vector<float> batchSpectrum;
    std::vector<float> runningMaximum;

    std::vector<float> source, target, ratio, curve;
    bool computed = false;
    int32_t designStep = 0; // 0: no design under way, else the next step
    std::unique_ptr<CurveDesignWork> work;
};

/** Frequency sampling with linear interpolation and a Hamming window: numPoints points of
    normalised frequency (0 … 1 = Nyquist, ascending; the first is taken as 0 and the last as 1)
    and magnitude give a linear-phase FIR of ToneMatchEngine::kCurveLength taps, centred on
    sample 1023.5. Two equal frequencies in a row mark a jump, smoothed over 81 grid points.
    Allocates: not for the audio thread. */
std::vector<float> designFirByFrequencySampling (std::vector<double> frequencies, const std::vector<double>& magnitudes);

/** Replaces ToneMatchEngine::kCurveLength taps, in place, by the minimum-phase FIR of the same
    magnitude response (through the real cepstrum on a 4096-point transform): the energy moves
    from the middle to the start. Allocates: not for the audio thread. */
void makeMinimumPhase (double* taps);
} // namespace DSPLib
