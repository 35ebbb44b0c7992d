#include "FftSetupPool.h"

#include <kissfft.hh>

#include <array>
#include <mutex>

namespace DSPLib
{
FftSetup::FftSetup (int32_t fftOrder)
    : order (fftOrder),
      size (int32_t (1) << fftOrder),
      scale (2.0 / double (size)),
      forwardHalf (std::make_unique<kissfft<double>> (size_t (size / 2), false)),
      inverseFull (std::make_unique<kissfft<double>> (size_t (size), true)),
      spectrum (size_t (size)),
      signal (size_t (size))
{
}

FftSetup::~FftSetup() = default;

void FftSetup::rdftForward (double* a)
{
    // transform_real packs bin 0 and bin n/2 into its first value, like the rdft layout.
    forwardHalf->transform_real (a, spectrum.data());
    a[0] = spectrum[0].real();
    a[1] = spectrum[0].imag();
    for (int32_t k = 1; k < size / 2; ++k)
    {
        a[2 * k] = spectrum[size_t (k)].real();
        a[2 * k + 1] = -spectrum[size_t (k)].imag();
    }
}

void FftSetup::rdftInverse (double* a)
{
    // Packed values back to bins (the sine part is the negated imaginary part); the rdft inverse
    // is half the plain inverse sum.
    spectrum[0] = { a[0], 0.0 };
    spectrum[size_t (size / 2)] = { a[1], 0.0 };
    for (int32_t k = 1; k < size / 2; ++k)
        spectrum[size_t (k)] = { a[2 * k], -a[2 * k + 1] };
    inverseReal (spectrum.data(), a);
    for (int32_t i = 0; i < size; ++i)
        a[i] *= 0.5;
}

void FftSetup::inverseReal (const std::complex<double>* bins, double* out)
{
    const auto half = size_t (size / 2);
    // Copy first: bins may be this entry's own spectrum buffer.
    for (size_t k = 1; k < half; ++k)
        signal[k] = bins[k];
    signal[0] = { bins[0].real(), 0.0 };
    signal[half] = { bins[half].real(), 0.0 };
    for (size_t k = 1; k < half; ++k)
        signal[size_t (size) - k] = std::conj (signal[k]);
    inverseFull->transform (signal.data(), spectrum.data());
    for (size_t i = 0; i < size_t (size); ++i)
        out[i] = spectrum[i].real();
}

/** The free lists by order. Entries in the lists are freed at program exit; entries still held
    by someone then are theirs. */
struct FftSetupPool::State
{
    std::mutex lock;
    std::array<FftSetup*, kMaxOrder + 1> freeLists {};

    ~State()
    {
        for (FftSetup* head : freeLists)
            while (head != nullptr)
            {
                FftSetup* entry = head;
                head = unlink (entry);
                delete entry;
            }
    }
};

FftSetupPool::State& FftSetupPool::state()
{
    static State instance;
    return instance;
}

FftSetup* FftSetupPool::unlink (FftSetup* entry)
{
    FftSetup* following = entry->next;
    entry->next = nullptr;
    return following;
}

FftSetup* FftSetupPool::acquire (int32_t order)
{
    if (order < 1 || order > kMaxOrder)
        return nullptr;
    auto& pool = state();
    {
        std::lock_guard<std::mutex> guard (pool.lock);
        FftSetup*& head = pool.freeLists[size_t (order)];
        if (head != nullptr)
        {
            FftSetup* entry = head;
            head = unlink (entry);
            return entry;
        }
    }
    return new FftSetup (order); // built outside the lock: it allocates its tables
}

void FftSetupPool::release (FftSetup* entry)
{
    if (entry == nullptr)
        return;
    auto& pool = state();
    std::lock_guard<std::mutex> guard (pool.lock);
    FftSetup*& head = pool.freeLists[size_t (entry->order)];
    entry->next = head;
    head = entry;
}
} // namespace DSPLib
