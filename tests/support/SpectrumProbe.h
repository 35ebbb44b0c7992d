#pragma once

// Spectrum measurements shared by the test suites: averaged power spectra of signals (Welch,
// KissFFT), band levels, and the frequency response of FIR taps.

#include "TestSignals.h"

#include <kiss_fftr.h>

#include <complex>
#include <vector>

namespace testsupport
{
/** Welch power spectrum: Hann-windowed frames of fftSize samples with 50% overlap from sample
    `from` on, |X|² averaged per bin; fftSize / 2 + 1 values. */
inline std::vector<double> averagedPowerSpectrum (const std::vector<float>& s, int fftSize, size_t from = 0)
{
    std::vector<double> power (size_t (fftSize / 2 + 1), 0.0);
    kiss_fftr_cfg config = kiss_fftr_alloc (fftSize, 0, nullptr, nullptr);
    std::vector<float> frame (static_cast<size_t> (fftSize));
    std::vector<kiss_fft_cpx> bins (static_cast<size_t> (fftSize / 2 + 1));
    int frames = 0;
    for (size_t start = from; start + size_t (fftSize) <= s.size(); start += size_t (fftSize / 2))
    {
        for (int j = 0; j < fftSize; ++j)
            frame[size_t (j)] = s[start + size_t (j)] * float (0.5 - 0.5 * std::cos (2.0 * kPi * j / fftSize));
        kiss_fftr (config, frame.data(), bins.data());
        for (size_t k = 0; k < bins.size(); ++k)
            power[k] += double (bins[k].r) * bins[k].r + double (bins[k].i) * bins[k].i;
        ++frames;
    }
    kiss_fftr_free (config);
    for (auto& p : power)
        p /= std::max (frames, 1);
    return power;
}

/** Mean power of the bins between two frequencies of an averagedPowerSpectrum, in dB. */
inline double bandPowerDb (const std::vector<double>& power, int fftSize, double rate, double fLow, double fHigh)
{
    double sum = 0.0;
    int count = 0;
    for (size_t k = 0; k < power.size(); ++k)
    {
        const double f = double (k) * rate / fftSize;
        if (f >= fLow && f < fHigh)
        {
            sum += power[k];
            ++count;
        }
    }
    return 10.0 * std::log10 (std::max (sum / std::max (count, 1), 1e-30));
}

/** |H(f)| of FIR taps at one frequency. */
inline double firMagnitudeAt (const std::vector<float>& taps, double frequency, double rate)
{
    std::complex<double> sum = 0.0;
    for (size_t k = 0; k < taps.size(); ++k)
        sum += double (taps[k]) * std::polar (1.0, -2.0 * kPi * frequency * double (k) / rate);
    return std::abs (sum);
}

/** Share of the taps' energy in their first `count` samples. */
inline double energyShareOfFirst (const std::vector<float>& taps, size_t count)
{
    double front = 0.0, total = 0.0;
    for (size_t k = 0; k < taps.size(); ++k)
    {
        const double e = double (taps[k]) * taps[k];
        total += e;
        if (k < count)
            front += e;
    }
    return total > 0.0 ? front / total : 0.0;
}
} // namespace testsupport
