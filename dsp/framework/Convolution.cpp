#include "Convolution.h"
#include "DirectFirLanes.h"
#include "SimdLanes.h"

#include <kiss_fftr.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace DSPLib
{
namespace
{
int divideRoundingUp (int a, int b)
{
    return (a + b - 1) / b;
}

/** Partition length of the FFT path. A partition must fit the prepared block, so that blocks of
    that size are whole partitions. The candidates are the lengths whose 2B-point real FFTs KissFFT
    runs in radix-4 stages only, which cost clearly less per sample than their neighbours; among
    those that fit, a cost model measured with the convolution benchmark picks the cheapest:
    transforms per sample, plus one spectral product per kernel partition and sample. */
int choosePartitionSize (int maxTaps, int maxBlockSize)
{
    struct Candidate
    {
        int size;
        float transformCost; // forward + inverse FFT, ns per sample
    };
    static constexpr Candidate kCandidates[] = { { 32, 20.0f }, { 64, 10.6f }, { 256, 13.0f }, { 1024, 17.0f } };
    constexpr float kProductCost = 0.3f; // ns per packed bin

    const auto costOf = [maxTaps] (const Candidate& c) {
        return c.transformCost + kProductCost * float (divideRoundingUp (std::max (maxTaps, 1), c.size));
    };
    int best = kCandidates[0].size; // the smallest is taken even when the block is shorter
    float bestCost = costOf (kCandidates[0]);
    for (const auto& c : kCandidates)
    {
        if (c.size > maxBlockSize)
            break;
        if (costOf (c) < bestCost)
        {
            best = c.size;
            bestCost = costOf (c);
        }
    }
    return best;
}

/** Tap count from which the FFT path is cheaper than the direct form, by partition size. Measured
    with the convolution benchmark's crossover sweep (blocks of one partition, medians of
    interleaved runs); above 32-sample partitions the crossover hardly moves. */
int fftThresholdFor (int partitionSize)
{
    return partitionSize <= 32 ? 192 : 160;
}

/** out[i] = sum_{k<numTaps} taps[k] * x[i - k] for i < n; x[1 - numTaps] .. x[-1] must be readable.
    Every output adds its products in tap order, so the result does not depend on where a block
    begins nor on how many outputs a group holds. */
void directFir (const float* taps, int numTaps, const float* x, float* out, int n)
{
    lanes::DirectFir<false> run { taps, int32_t (numTaps), x, out, uint32_t (n) };
    lanes::runWidest (run);
}

/** The last historyLength input samples, followed by room for the chunk being processed. The
    history moves back to the front only when the room is used up, so each sample is copied about
    twice whatever the chunk length. */
class InputLine
{
public:
    void prepare (int historyLength, int maxChunk)
    {
        history = historyLength;
        chunkCapacity = maxChunk;
        data.assign (size_t (history + std::max (maxChunk, history)), 0.0f);
        start = 0;
    }

    /** Appends n <= getChunkCapacity() samples and returns where they now lie; the history
        precedes them. */
    const float* append (const float* in, int n)
    {
        if (start + history + n > int (data.size()))
        {
            std::memmove (data.data(), data.data() + start, size_t (history) * sizeof (float));
            start = 0;
        }
        float* chunk = data.data() + start + history;
        std::memmove (chunk, in, size_t (n) * sizeof (float));
        start += n;
        return chunk;
    }

    /** One past the newest sample; the historyLength samples before it are valid. */
    const float* end() const { return data.data() + start + history; }
    int getChunkCapacity() const { return chunkCapacity; }

    void reset()
    {
        std::fill (data.begin(), data.end(), 0.0f);
        start = 0;
    }

private:
    std::vector<float> data;
    int history = 0, chunkCapacity = 0, start = 0;
};

/** Split real and imaginary parts, so the spectral products vectorise. */
struct SplitSpectrum
{
    std::vector<float> re, im;

    void assign (size_t n)
    {
        re.assign (n, 0.0f);
        im.assign (n, 0.0f);
    }
};

struct FftStateDeleter
{
    void operator() (kiss_fftr_state* state) const { kiss_fftr_free (state); }
};
using FftState = std::unique_ptr<kiss_fftr_state, FftStateDeleter>;

/** y += x · h over the bins of packed spectra (complex products, the real and the imaginary parts
    each in an array of its own), kWidth bins at a time; `bins` (a partition size, 32 or more) is a
    multiple of eight. */
struct SpectralProductRun
{
    const float* __restrict xr;
    const float* __restrict xi;
    const float* __restrict hr;
    const float* __restrict hi;
    float* __restrict yr;
    float* __restrict yi;
    int bins;

    template <uint32_t kWidth>
    __attribute__ ((always_inline)) void operator()()
    {
        using V = lanes::Floats<kWidth>;
        for (int b = 0; b < bins; b += int (kWidth))
        {
            const V a = lanes::load<V> (xr + b), c = lanes::load<V> (xi + b), e = lanes::load<V> (hr + b), f = lanes::load<V> (hi + b);
            lanes::store (yr + b, lanes::load<V> (yr + b) + (a * e - c * f));
            lanes::store (yi + b, lanes::load<V> (yi + b) + (a * f + c * e));
        }
    }
};

/** Uniformly partitioned overlap-save convolution without latency. The kernel is cut into
    partitions of B taps, each held as the spectrum of a 2B-point FFT; the input spectra of past
    partitions form a frequency-domain delay line. All partitions but the first only need input
    that is complete when the current partition begins, so their sum ("tail") is formed once per
    partition. A whole partition then costs one FFT, one spectral product and one inverse FFT; a
    part of one takes the first kernel partition in direct form and the tail in the time domain. */
class PartitionedFft
{
public:
    void prepare (int partitionSize, int maxTaps)
    {
        size = partitionSize;
        maxParts = divideRoundingUp (std::max (maxTaps, 1), size);
        forward.reset (kiss_fftr_alloc (2 * size, 0, nullptr, nullptr));
        inverse.reset (kiss_fftr_alloc (2 * size, 1, nullptr, nullptr));
        frame.assign (size_t (2 * size), 0.0f);
        timeScratch.assign (size_t (2 * size), 0.0f);
        tailTime.assign (size_t (size), 0.0f);
        head.assign (size_t (size), 0.0f);
        spectrum.assign (size_t (size + 1), kiss_fft_cpx {});
        kernel.assign (size_t (maxParts * size));
        inputs.assign (size_t (maxParts * size));
        tail.assign (size_t (size));
        sum.assign (size_t (size));
        numParts = headTaps = 0;
        reset();
    }

    int getPartitionSize() const { return size; }
    int getMaxParts() const { return maxParts; }

    /** Replaces the kernel (numTaps <= maxParts * B) and re-forms the tail for the rest of the
        current partition from the stored input. */
    void setKernel (const float* taps, int numTaps)
    {
        const int oldParts = numParts;
        numParts = divideRoundingUp (numTaps, size);
        headTaps = std::min (numTaps, size);
        std::copy (taps, taps + headTaps, head.begin());

        // Folding the inverse FFT's factor 1 / 2B into the kernel is exact (a power of two).
        const float scale = 1.0f / float (2 * size);
        for (int q = 0; q < numParts; ++q)
        {
            const int first = q * size, count = std::min (numTaps - first, size);
            std::fill (timeScratch.begin(), timeScratch.end(), 0.0f);
            for (int k = 0; k < count; ++k)
                timeScratch[size_t (k)] = taps[first + k] * scale;
            kiss_fftr (forward.get(), timeScratch.data(), spectrum.data());
            pack (kernel, q);
        }
        for (int q = numParts; q < oldParts; ++q)
            clearSpectrum (kernel, q);
        if (numParts == 0)
            clearSpectrum (kernel, 0);
        formTail();
    }

    /** Processes n <= getRoom() samples of the current partition. */
    void process (const float* in, float* out, int n)
    {
        float* current = frame.data() + size + position;
        std::copy (in, in + n, current);

        if (position == 0 && n == size)
        {
            processWholePartition (out);
            return;
        }
        if (! tailTimeReady)
            renderTail();
        directFir (head.data(), headTaps, current, out, n);
        for (int i = 0; i < n; ++i)
            out[i] += tailTime[size_t (position + i)];
        position += n;
        if (position == size)
        {
            kiss_fftr (forward.get(), frame.data(), spectrum.data());
            finishPartition();
        }
    }

    int getRoom() const { return size - position; }

    /** Re-forms frame and delay line from plain input history: `now` is one past the newest
        sample, `partPosition` how many samples of the current partition have arrived, and at
        least partPosition + (maxParts + 1) * B samples before `now` are readable. */
    void rebuildFromHistory (const float* now, int partPosition)
    {
        position = partPosition;
        const float* partitionStart = now - position;
        std::fill (frame.begin(), frame.end(), 0.0f);
        std::copy (partitionStart - size, now, frame.begin());
        for (int age = 1; age <= maxParts; ++age)
        {
            kiss_fftr (forward.get(), partitionStart - (age + 1) * size, spectrum.data());
            pack (inputs, slotOfAge (age, 0));
        }
        newestSlot = 0;
        formTail();
    }

    void reset()
    {
        std::fill (frame.begin(), frame.end(), 0.0f);
        std::fill (inputs.re.begin(), inputs.re.end(), 0.0f);
        std::fill (inputs.im.begin(), inputs.im.end(), 0.0f);
        std::fill (tail.re.begin(), tail.re.end(), 0.0f);
        std::fill (tail.im.begin(), tail.im.end(), 0.0f);
        std::fill (tailTime.begin(), tailTime.end(), 0.0f);
        tailTimeReady = true;
        position = 0;
        newestSlot = 0;
    }

private:
    void processWholePartition (float* out)
    {
        kiss_fftr (forward.get(), frame.data(), spectrum.data());
        const int slot = nextSlot();
        pack (inputs, slot);

        const int x = slot * size;
        std::copy (tail.re.begin(), tail.re.end(), sum.re.begin());
        std::copy (tail.im.begin(), tail.im.end(), sum.im.begin());
        multiplyAccumulate (inputs.re.data() + x, inputs.im.data() + x, kernel.re.data(), kernel.im.data(), sum.re.data(), sum.im.data());
        unpack (sum);
        kiss_fftri (inverse.get(), spectrum.data(), timeScratch.data());
        std::copy (timeScratch.begin() + size, timeScratch.end(), out);
        advance (slot);
    }

    /** Stores the spectrum of the frame just completed and moves on to the next partition. */
    void finishPartition()
    {
        const int slot = nextSlot();
        pack (inputs, slot);
        advance (slot);
    }

    void advance (int slot)
    {
        newestSlot = slot;
        std::copy (frame.begin() + size, frame.end(), frame.begin());
        position = 0;
        formTail();
    }

    /** Tail of the current partition: the sum over kernel partitions q >= 1 of the input spectrum
        q partitions old times kernel spectrum q. */
    void formTail()
    {
        std::fill (tail.re.begin(), tail.re.end(), 0.0f);
        std::fill (tail.im.begin(), tail.im.end(), 0.0f);
        for (int q = 1; q < numParts; ++q)
        {
            const int x = slotOfAge (q, newestSlot) * size, h = q * size;
            multiplyAccumulate (inputs.re.data() + x, inputs.im.data() + x, kernel.re.data() + h, kernel.im.data() + h,
                                tail.re.data(), tail.im.data());
        }
        tailTimeReady = numParts <= 1;
        if (tailTimeReady)
            std::fill (tailTime.begin(), tailTime.end(), 0.0f);
    }

    /** y += x * h over one packed spectrum; bin 0 holds the real DC and Nyquist bins apart. */
    void multiplyAccumulate (const float* __restrict xr, const float* __restrict xi, const float* __restrict hr,
                             const float* __restrict hi, float* __restrict yr, float* __restrict yi) const
    {
        const float dc = yr[0] + xr[0] * hr[0], nyquist = yi[0] + xi[0] * hi[0];
        SpectralProductRun run { xr, xi, hr, hi, yr, yi, size };
        lanes::runWidest (run);
        yr[0] = dc;
        yi[0] = nyquist;
    }

    void renderTail()
    {
        unpack (tail);
        kiss_fftri (inverse.get(), spectrum.data(), timeScratch.data());
        std::copy (timeScratch.begin() + size, timeScratch.end(), tailTime.begin());
        tailTimeReady = true;
    }

    /** A real signal's spectrum of B + 1 bins packed into B complex values: the DC and Nyquist
        bins are real, so bin 0 carries DC as its real and Nyquist as its imaginary part. */
    void pack (SplitSpectrum& target, int slot) const
    {
        float* re = target.re.data() + slot * size;
        float* im = target.im.data() + slot * size;
        re[0] = spectrum[0].r;
        im[0] = spectrum[size_t (size)].r;
        for (int b = 1; b < size; ++b)
        {
            re[b] = spectrum[size_t (b)].r;
            im[b] = spectrum[size_t (b)].i;
        }
    }

    void unpack (const SplitSpectrum& source)
    {
        spectrum[0] = { source.re[0], 0.0f };
        spectrum[size_t (size)] = { source.im[0], 0.0f };
        for (int b = 1; b < size; ++b)
            spectrum[size_t (b)] = { source.re[size_t (b)], source.im[size_t (b)] };
    }

    /** Ring slot of the input spectrum `age` partitions old, where age 1 lies in newest. */
    int slotOfAge (int age, int newest) const { return (newest - (age - 1) + maxParts) % maxParts; }
    int nextSlot() const { return (newestSlot + 1) % maxParts; }

    void clearSpectrum (SplitSpectrum& target, int slot) const
    {
        std::fill_n (target.re.begin() + slot * size, size, 0.0f);
        std::fill_n (target.im.begin() + slot * size, size, 0.0f);
    }


    int size = 0, maxParts = 0, numParts = 0, headTaps = 0;
    FftState forward, inverse;
    std::vector<float> frame;       // previous partition, then the current one as it fills
    std::vector<float> timeScratch; // 2B samples for either transform
    std::vector<float> tailTime;    // the tail in the time domain, for partial partitions
    std::vector<float> head;        // first kernel partition, for partial partitions
    std::vector<kiss_fft_cpx> spectrum;
    SplitSpectrum kernel, inputs; // maxParts packed spectra of B values each
    SplitSpectrum tail, sum;      // one packed spectrum each
    int position = 0, newestSlot = 0;
    bool tailTimeReady = true;
};
} // namespace

struct StreamingConvolver::Impl
{
    Method method = Method::automatic;
    int maxTaps = 0, maxBlockSize = 0, numTaps = 0;
    std::vector<float> taps;
    InputLine line;
    PartitionedFft fft;
    bool fftAvailable = false, usingFft = false;
    int partitionPosition = 0; // samples of the current FFT partition, kept also while direct
    int threshold = 0;

    void prepare (int newMaxTaps, int newMaxBlockSize, Method newMethod)
    {
        method = newMethod;
        maxTaps = std::max (newMaxTaps, 0);
        maxBlockSize = std::max (newMaxBlockSize, 1);
        taps.assign (size_t (maxTaps), 0.0f);
        numTaps = 0;
        partitionPosition = 0;

        const int partitionSize = choosePartitionSize (maxTaps, maxBlockSize);
        threshold = fftThresholdFor (partitionSize);
        fftAvailable = maxTaps > 0
                    && (method == Method::partitionedFft || (method == Method::automatic && maxTaps >= threshold));
        if (fftAvailable)
        {
            fft.prepare (partitionSize, maxTaps);
            fft.setKernel (taps.data(), 0);
        }
        else
        {
            fft = PartitionedFft();
        }
        usingFft = fftAvailable && method == Method::partitionedFft;

        // Switching from direct to FFT rebuilds the FFT state from this history.
        const int switchHistory = fftAvailable && method == Method::automatic
                                    ? (fft.getMaxParts() + 2) * partitionSize
                                    : 0;
        // Direct-form chunks: long enough to keep the per-chunk work small, short enough for the cache.
        const int chunk = std::max (fftAvailable ? partitionSize : 0, std::clamp (maxBlockSize, 64, 4096));
        line.prepare (std::max ({ maxTaps - 1, switchHistory, 0 }), chunk);
    }

    void setTaps (const float* newTaps, int count)
    {
        count = std::max (count, 0);
        if (count > maxTaps)
            prepare (count, maxBlockSize, method);
        std::copy (newTaps, newTaps + count, taps.begin());
        if (numTaps > count)
            std::fill (taps.begin() + count, taps.begin() + numTaps, 0.0f);
        numTaps = count;

        const bool wantFft = fftAvailable && (method == Method::partitionedFft || numTaps >= threshold);
        if (wantFft && ! usingFft)
            fft.rebuildFromHistory (line.end(), partitionPosition);
        if (wantFft)
            fft.setKernel (taps.data(), numTaps);
        usingFft = wantFft;
    }

    void process (const float* in, float* out, int numSamples)
    {
        if (maxTaps == 0) // nothing prepared: no kernel and no history to keep
        {
            std::fill (out, out + std::max (numSamples, 0), 0.0f);
            return;
        }
        const bool keepLine = method != Method::partitionedFft;
        while (numSamples > 0)
        {
            const int n = std::min (numSamples, usingFft ? fft.getRoom() : line.getChunkCapacity());
            if (usingFft)
            {
                // The input is read before any output is written, so in == out is fine.
                if (keepLine)
                    line.append (in, n);
                fft.process (keepLine ? line.end() - n : in, out, n);
            }
            else
            {
                directFir (taps.data(), numTaps, line.append (in, n), out, n);
            }
            if (fftAvailable)
                partitionPosition = (partitionPosition + n) % fft.getPartitionSize();
            in += n;
            out += n;
            numSamples -= n;
        }
    }

    void reset()
    {
        line.reset();
        if (fftAvailable)
            fft.reset();
        partitionPosition = 0;
    }
};

StreamingConvolver::StreamingConvolver() : impl (std::make_unique<Impl>()) {}
StreamingConvolver::~StreamingConvolver() = default;
StreamingConvolver::StreamingConvolver (StreamingConvolver&&) noexcept = default;
StreamingConvolver& StreamingConvolver::operator= (StreamingConvolver&&) noexcept = default;

void StreamingConvolver::prepare (int maxTaps, int maxBlockSize, Method method)
{
    if (impl == nullptr)
        impl = std::make_unique<Impl>();
    impl->prepare (maxTaps, maxBlockSize, method);
}

void StreamingConvolver::setTaps (const float* taps, int numTaps)
{
    if (impl == nullptr)
        impl = std::make_unique<Impl>();
    impl->setTaps (taps, numTaps);
}

void StreamingConvolver::process (const float* in, float* out, int numSamples)
{
    if (impl != nullptr)
        impl->process (in, out, numSamples);
    else if (numSamples > 0)
        std::fill (out, out + numSamples, 0.0f);
}

void StreamingConvolver::reset()
{
    if (impl != nullptr)
        impl->reset();
}

int StreamingConvolver::getNumTaps() const { return impl != nullptr ? impl->numTaps : 0; }
int StreamingConvolver::getMaxTaps() const { return impl != nullptr ? impl->maxTaps : 0; }
int StreamingConvolver::getMaxBlockSize() const { return impl != nullptr ? impl->maxBlockSize : 0; }
int StreamingConvolver::getPartitionSize() const { return impl != nullptr && impl->fftAvailable ? impl->fft.getPartitionSize() : 0; }
bool StreamingConvolver::isUsingFft() const { return impl != nullptr && impl->usingFft; }
int StreamingConvolver::getFftThreshold() const { return impl != nullptr ? impl->threshold : 0; }

void convolveFull (const float* a, int na, const float* b, int nb, float* out)
{
    if (na <= 0 || nb <= 0)
        return;
    if (na > nb)
    {
        std::swap (a, b);
        std::swap (na, nb);
    }
    // The shorter sequence is the kernel; the longer one streams through, then the kernel's
    // length - 1 zeros flush the end of the convolution.
    constexpr int kBlock = 1024;
    StreamingConvolver convolver;
    convolver.prepare (na, kBlock);
    convolver.setTaps (a, na);
    convolver.process (b, out, nb);
    const std::vector<float> zeros (size_t (std::min (na - 1, kBlock)), 0.0f);
    for (int done = 0; done < na - 1;)
    {
        const int n = std::min (na - 1 - done, kBlock);
        convolver.process (zeros.data(), out + nb + done, n);
        done += n;
    }
}
} // namespace DSPLib
