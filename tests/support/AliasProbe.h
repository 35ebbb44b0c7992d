#pragma once

// Aliasing of a nonlinear stage, measured with a bin-centred sine: the test tone runs exactly
// `cycles` periods in one FFT frame, so the stage's steady-state output is periodic in the frame,
// every harmonic falls on a bin that is a multiple of `cycles`, and (with `cycles` odd and the frame
// a power of two) what folds back from above Nyquist lands between them (only harmonics beyond
// `cycles` times the sample rate could fold onto a harmonic bin). A rectangular window then
// separates the two without leakage.

#include "TestSignals.h"

#include <kiss_fftr.h>

#include <vector>

namespace testsupport
{
/** A sine of exactly `cycles` periods per `frameSize` samples, `frames` frames long. */
inline std::vector<float> binCentredSine (int cycles, int frameSize, int frames, double amplitude)
{
    std::vector<float> s (size_t (frameSize) * size_t (frames));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = float (amplitude * std::sin (2.0 * kPi * double (cycles) * double (i % size_t (frameSize)) / frameSize));
    return s;
}

struct HarmonicSplit
{
    double fundamental = 0.0; ///< power of the test tone's bin
    double harmonics = 0.0;   ///< power of the harmonic bins above the fundamental, up to the limit
    double aliases = 0.0;     ///< power of every other bin above DC, up to the limit
};

/** Splits the power of frameSize samples starting at `from` into harmonic and alias bins,
    counting bins up to maxFrequency (e.g. 20 kHz, the audible band). */
inline HarmonicSplit splitHarmonics (const std::vector<float>& s, size_t from, int frameSize, int cycles,
                                     double rate, double maxFrequency)
{
    kiss_fftr_cfg config = kiss_fftr_alloc (frameSize, 0, nullptr, nullptr);
    std::vector<kiss_fft_cpx> bins (size_t (frameSize / 2 + 1));
    kiss_fftr (config, s.data() + from, bins.data());
    kiss_fftr_free (config);

    HarmonicSplit split;
    for (size_t k = 1; k < bins.size() && double (k) * rate / frameSize <= maxFrequency; ++k)
    {
        const double power = double (bins[k].r) * bins[k].r + double (bins[k].i) * bins[k].i;
        if (k == size_t (cycles))
            split.fundamental += power;
        else if (k % size_t (cycles) == 0)
            split.harmonics += power;
        else
            split.aliases += power;
    }
    return split;
}

/** Alias power relative to the fundamental, in dB. */
inline double aliasLevelDb (const HarmonicSplit& split)
{
    return 10.0 * std::log10 (std::max (split.aliases, 1e-30) / std::max (split.fundamental, 1e-30));
}
} // namespace testsupport
