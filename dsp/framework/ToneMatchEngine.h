#pragma once

#include "TripleBuffer.h"

#include <kiss_fftr.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace DSPLib
{
/** Analysis and design behind tone matching. While the block captures, the audio thread feeds
    its output here as a mono stream; every 32768 samples the engine averages the magnitude
    spectra of eight Hamming-windowed 4096-point frames and raises a per-bin running maximum.
    The block snapshots that maximum twice, as the source (the amp's own sound) and as the target
    (the sound to match); computeCurve then designs a 2048-tap FIR whose magnitude is target /
    source, by frequency sampling, and makes it minimum phase.

    Threads: feed runs on the audio thread and owns the capture ring and the running maximum.
    Everything else runs on control threads, which never touch the audio thread's arrays: a new
    capture is requested through a counter that feed acts on before its next samples, and each
    analysed maximum is published through a lock-free triple buffer that snapshots read. A lock
    that feed never takes keeps the control threads' own calls apart. */
class ToneMatchEngine
{
public:
    static constexpr int32_t kAnalysisSize = 4096;
    static constexpr int32_t kNumBins = kAnalysisSize / 2;
    static constexpr int32_t kFramesPerBatch = 8;
    static constexpr int32_t kRingLength = kFramesPerBatch * kAnalysisSize;
    static constexpr int32_t kCurveLength = 2048;

    ToneMatchEngine();
    ~ToneMatchEngine();

    ToneMatchEngine (const ToneMatchEngine&) = delete;
    ToneMatchEngine& operator= (const ToneMatchEngine&) = delete;

    /** Control thread: starts a new capture. The ring and the running maximum read as empty from
        now on; feed clears them before it takes its next samples. Snapshots already taken stay. */
    void startCapture();

    /** Audio thread: appends samples to the capture ring and analyses it whenever it is full.
        A block that reaches past the ring's end is cut there; the next batch starts empty. */
    void feed (const float* samples, int32_t n);

    /** Control thread: copy the running maximum of the current capture (as of the last analysed
        batch) into the source or target spectrum. */
    void snapshotSource();
    void snapshotTarget();

    /** Control thread: designs the curve from the snapshots unless it was computed already.
        Source bins more than 120 dB below the source's loudest count as that level, so silent
        bins give a large but finite correction; a silent source gives a neutral curve. */
    void computeCurve();
    /** Control thread: lets the next computeCurve compute again. */
    void clearComputed();
    /** Control thread: the kCurveLength taps of the last computed curve. */
    void copyResults (float* destination);

    /** Control thread: kNumBins values of the source, target or ratio spectrum, each divided by
        the window sum. */
    void getSourceSpectrum (float* destination);
    void getTargetSpectrum (float* destination);
    void getRatioSpectrum (float* destination);

    /** Sum of the analysis window (2211.3811). */
    float getWindowSum() const { return windowSum; }

private:
    struct MaximumSnapshot
    {
        uint32_t capture = 0; // which capture the values belong to
        std::vector<float> values;
    };

    // Audio thread.
    void beginRequestedCapture();
    void analyseRing();
    void publishRunningMaximum();

    // Control thread, under controlLock.
    void snapshotInto (std::vector<float>& destination);
    void computeRatio();
    void copyScaled (const std::vector<float>& source, float* destination) const;

    std::vector<float> window;
    float windowSum = 0.0f;

    // Audio thread only.
    kiss_fftr_cfg forwardTransform = nullptr;
    std::vector<float> ring;
    int32_t writePosition = 0;
    std::vector<float> windowedFrame;
    std::vector<kiss_fft_cpx> spectrumScratch;
    std::vector<float> batchSpectrum;
    std::vector<float> runningMaximum;
    uint32_t currentCapture = 0;

    // Between the threads.
    std::atomic<uint32_t> requestedCapture { 0 };
    TripleBuffer<MaximumSnapshot> publishedMaximum; // audio thread writes, control threads read

    // Control threads only.
    std::mutex controlLock;
    std::vector<float> source, target, ratio, curve;
    bool computed = false;
};

/** Frequency sampling with linear interpolation and a Hamming window: numPoints points of
    normalised frequency (0 … 1 = Nyquist, ascending; the first is taken as 0 and the last as 1)
    and magnitude give a linear-phase FIR of ToneMatchEngine::kCurveLength taps, centred on
    sample 1023.5. Two equal frequencies in a row mark a jump, smoothed over 81 grid points. */
std::vector<float> designFirByFrequencySampling (std::vector<double> frequencies, const std::vector<double>& magnitudes);

/** Replaces ToneMatchEngine::kCurveLength taps, in place, by the minimum-phase FIR of the same
    magnitude response (through the real cepstrum on a 4096-point transform): the energy moves
    from the middle to the start. */
void makeMinimumPhase (double* taps);
} // namespace DSPLib
