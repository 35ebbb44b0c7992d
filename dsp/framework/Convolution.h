#pragma once

#include <memory>

namespace DSPLib
{
/** Streaming FIR: y[n] = sum_{k<T} taps[k] * x[n-k] over the whole stream (the full linear
    convolution, emitted as input arrives, with no latency). Direct form for short kernels,
    uniformly partitioned FFT (KissFFT) for long ones, chosen by tap count.

    The FFT path cuts the stream into partitions of getPartitionSize() samples, a power of two no
    longer than the prepared block (32 at least), chosen by a cost model for the prepared maxTaps.
    A call that covers a whole partition runs one forward and one inverse FFT for it; shorter calls
    take the kernel's first partition in direct form and the rest from a spectrum computed once per
    partition. So any block length gives the same result, and blocks of the prepared size (a
    multiple of the partition) are the fast case.

    Threads: prepare may allocate (message thread, or while the audio thread is stopped); every
    other call is for the thread that processes and never allocates, except setTaps beyond the
    prepared maxTaps. */
class StreamingConvolver
{
public:
    /** How the kernel is applied; automatic picks by tap count (see getFftThreshold). */
    enum class Method { automatic, direct, partitionedFft };

    StreamingConvolver();
    ~StreamingConvolver();
    StreamingConvolver (StreamingConvolver&&) noexcept;
    StreamingConvolver& operator= (StreamingConvolver&&) noexcept;
    StreamingConvolver (const StreamingConvolver&) = delete;
    StreamingConvolver& operator= (const StreamingConvolver&) = delete;

    /** May allocate: room for up to maxTaps taps and blocks of up to maxBlockSize samples.
        Clears the history and the taps. */
    void prepare (int maxTaps, int maxBlockSize, Method method = Method::automatic);
    /** Audio-thread safe (no allocation) when numTaps <= the prepared maxTaps. Keeps the input
        history, so a tap change continues the stream: every later output sample is the new
        kernel applied to the true past input. numTaps 0 = silence. More taps than prepared
        re-prepares (allocates, clears the history). */
    void setTaps (const float* taps, int numTaps);
    /** Any numSamples (longer blocks are split internally); in place allowed; no allocation. */
    void process (const float* in, float* out, int numSamples);
    /** Clears the input history; the taps stay. */
    void reset();

    int getNumTaps() const;
    int getMaxTaps() const;
    int getMaxBlockSize() const;
    /** Samples per FFT partition; 0 when the FFT path cannot be used (Method::direct). */
    int getPartitionSize() const;
    /** True while the current taps run on the partitioned FFT path. */
    bool isUsingFft() const;
    /** Automatic choice: kernels with at least this many taps run on the FFT path. The crossover
        depends on the partition size. */
    int getFftThreshold() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

/** One-shot full linear convolution; out receives na + nb - 1 samples (nothing when either length
    is 0). May allocate; not for the audio thread. out must not overlap a or b. */
void convolveFull (const float* a, int na, const float* b, int nb, float* out);
} // namespace DSPLib
