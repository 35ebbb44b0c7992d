/*
 * Turns a block's output samples into decibels per frequency bin for the display.
 * computeSpectrumDb sizes the result first, weights its own copy of the samples, picks a
 * power-of-two length and transforms that many samples. With fewer than two samples, or no
 * transform state, it returns after the resize and writes no bins.
 */
#include "BlockSpectrum.h"

#include <kiss_fftr.h>

#include <cmath>
#include <memory>
#include <type_traits>

namespace qm::zunt
{
namespace
{
    constexpr double kPi = 3.14159265358979323846;

    struct FftrConfigDeleter
    {
        void operator() (kiss_fftr_cfg config) const { kiss_fftr_free (config); }
    };
    using FftrConfig = std::unique_ptr<std::remove_pointer_t<kiss_fftr_cfg>, FftrConfigDeleter>;

    /** The largest power of two not above length, from a single-precision log2 as the display has
        always computed it. */
    int fftSizeFor (int length)
    {
        // Length 1000 gives a log2 of about 9.97, so 512. Rounding can overshoot: 16777215 gives
        // 24.0 and so 16777216, which the loop halves to 8388608.
        int size = 1 << static_cast<int> (std::log2 (static_cast<float> (length)));
        while (size > length)
            size >>= 1;
        return size;
    }

    void applyHannWindow (std::vector<float>& samples)
    {
        const auto length = samples.size();
        if (length < 2)
            return;
        const double span = static_cast<double> (length - 1);
        for (size_t i = 0; i < length; ++i)
        {
            const auto weight = static_cast<float> (0.5 - 0.5 * std::cos (2.0 * kPi * static_cast<double> (i) / span));
            samples[i] *= weight;
        }
    }
} // namespace

void computeSpectrumDb (std::vector<float> snapshot, DSPLib::FloatBuffer& spectrum)
{
    const int length = static_cast<int> (snapshot.size());
    spectrum.resize (length / 2);
    if (length < 2)
        return;

    applyHannWindow (snapshot);

    // The real transform needs an even size; every power of two from 2 on is.
    const int size = fftSizeFor (length);
    const FftrConfig config (kiss_fftr_alloc (size, 0, nullptr, nullptr));
    if (config == nullptr)
        return;
    std::vector<kiss_fft_cpx> bins (static_cast<size_t> (size / 2 + 1));
    kiss_fftr (config.get(), snapshot.data(), bins.data());

    // A full-scale sine on a bin has magnitude size / 2, halved by the window; size / 4 over 2 *
    // size is 1/8, about -18 dB.
    const float scale = static_cast<float> (2 * size);
    for (int k = 0; k < size / 2; ++k)
    {
        const float re = bins[static_cast<size_t> (k)].r / scale;
        const float im = bins[static_cast<size_t> (k)].i / scale;
        spectrum[k] = 10.0f * std::log10 (re * re + im * im);
    }
}
} // namespace qm::zunt
