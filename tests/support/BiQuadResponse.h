#pragma once

// Frequency responses of second-order sections: of a coefficient set, and the closed form of the
// Audio EQ Cookbook designs (their analog prototypes mapped by the bilinear transform prewarped at
// f0), to check designs against.

#include "TestSignals.h"

#include <complex>

namespace testsupport
{
/** |H(e^{jω})| in dB of (b0 + b1 z⁻¹ + b2 z⁻²) / (1 + a1 z⁻¹ + a2 z⁻²) at f Hz. */
inline double biquadMagnitudeDb (double b0, double b1, double b2, double a1, double a2, double f, double rate)
{
    const std::complex<double> z1 = std::polar (1.0, -2.0 * kPi * f / rate);
    const std::complex<double> z2 = z1 * z1;
    return toDb (std::abs ((b0 + b1 * z1 + b2 * z2) / (1.0 + a1 * z1 + a2 * z2)));
}

enum class CookbookDesign { peak, lowpass, highpass, bandpass, lowShelf, highShelf };

/** Closed-form |H| in dB of a cookbook design at f Hz. q is Q, or for the shelves the shelf slope
    S. The LPF, HPF and band-pass have their numerator scaled by A = 10^(gain/40), as the
    library's designs do. */
inline double cookbookMagnitudeDb (CookbookDesign design, double gainDb, double f0, double q, double f, double rate)
{
    const double a = std::pow (10.0, gainDb / 40.0);
    const std::complex<double> s (0.0, std::tan (kPi * f / rate) / std::tan (kPi * f0 / rate));
    const std::complex<double> s2 = s * s;
    std::complex<double> h;
    switch (design)
    {
        case CookbookDesign::peak: h = (s2 + s * (a / q) + 1.0) / (s2 + s / (a * q) + 1.0); break;
        case CookbookDesign::lowpass: h = a / (s2 + s / q + 1.0); break;
        case CookbookDesign::highpass: h = a * s2 / (s2 + s / q + 1.0); break;
        case CookbookDesign::bandpass: h = a * (s / q) / (s2 + s / q + 1.0); break;
        case CookbookDesign::lowShelf:
        case CookbookDesign::highShelf:
        {
            const double r = std::sqrt (a) * std::sqrt ((a + 1.0 / a) * (1.0 / q - 1.0) + 2.0);
            h = design == CookbookDesign::lowShelf ? a * (s2 + r * s + a) / (a * s2 + r * s + 1.0)
                                                   : a * (a * s2 + r * s + 1.0) / (s2 + r * s + a);
            break;
        }
    }
    return toDb (std::abs (h));
}
} // namespace testsupport
