#pragma once

#include <complex>
#include <cstdint>
#include <memory>
#include <vector>

template <typename scalar_t>
class kissfft;

namespace DSPLib
{
/** The work tables of one real FFT size (2^order), in double precision on KissFFT.

    The real DFT uses the packed layout of the classic rdft routine: forward output a[0] = real
    part of bin 0, a[1] = real part of bin n/2, then a[2k], a[2k + 1] = real part and sine part of
    bin k, the sine part being sum_j a[j]·sin(2πjk/n) (the negated imaginary part of the usual
    e^(-i) transform). rdftInverse is the matching inverse without scaling: multiplying its
    output by getScale() (2/n) gives back the input.

    An entry is used by one thread at a time, the one that acquired it from FftSetupPool. */
class FftSetup
{
public:
    explicit FftSetup (int32_t order);
    ~FftSetup();

    FftSetup (const FftSetup&) = delete;
    FftSetup& operator= (const FftSetup&) = delete;

    int32_t getOrder() const { return order; }
    int32_t getSize() const { return size; }
    /** 2 / size: turns rdftInverse into a true inverse. */
    double getScale() const { return scale; }

    /** In place, size doubles, packed layout (see the class comment). */
    void rdftForward (double* a);
    /** In place, size doubles in packed layout back to samples, times size / 2. */
    void rdftInverse (double* a);
    /** Unscaled inverse DFT of a real signal from its bins 0 … size/2 (the rest follow by
        symmetry; only the real parts of bins 0 and size/2 count): out[m] = sum_k X[k]·e^(2πikm/n). */
    void inverseReal (const std::complex<double>* bins, double* out);

private:
    friend class FftSetupPool;

    const int32_t order;
    const int32_t size;
    const double scale;
    FftSetup* next = nullptr; // free-list link while the entry sits in the pool

    std::unique_ptr<kissfft<double>> forwardHalf; // complex size/2, used as a real transform of size
    std::unique_ptr<kissfft<double>> inverseFull; // complex size, inverse
    std::vector<std::complex<double>> spectrum; // size bins
    std::vector<std::complex<double>> signal; // size samples
};

/** Process-wide cache of FftSetup entries by order, so that repeated computations reuse their
    tables. Entries are made on demand and live until the program ends; one lock guards the free
    lists, and an entry is used outside the lock by the thread that holds it. Never for the audio
    thread (acquire may allocate and takes the lock). */
class FftSetupPool
{
public:
    static constexpr int32_t kMaxOrder = 30;

    /** Any thread but audio: an entry of size 2^order (order 1 … 30) that the caller holds until
        release; null for an order outside that range. */
    static FftSetup* acquire (int32_t order);
    /** Gives an entry back to the pool. */
    static void release (FftSetup* entry);

    /** Holds an entry for one scope. */
    class Lease
    {
    public:
        explicit Lease (int32_t order) : entry (acquire (order)) {}
        ~Lease() { release (entry); }
        Lease (const Lease&) = delete;
        Lease& operator= (const Lease&) = delete;

        FftSetup* get() const { return entry; }
        FftSetup* operator->() const { return entry; }

    private:
        FftSetup* entry;
    };

private:
    struct State;
    static State& state();
    /** Detaches an entry from its list; returns the one after it. */
    static FftSetup* unlink (FftSetup* entry);
};
} // namespace DSPLib
