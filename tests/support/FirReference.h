#pragma once

// Double-precision FIR references for checking streaming convolutions.

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <vector>

namespace testsupport
{
/** Full linear convolution in double: a.size() + b.size() - 1 samples (empty when either is). */
inline std::vector<double> convolveReference (const std::vector<float>& a, const std::vector<float>& b)
{
    if (a.empty() || b.empty())
        return {};
    std::vector<double> out (a.size() + b.size() - 1, 0.0);
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t j = 0; j < b.size(); ++j)
            out[i + j] += double (a[i]) * double (b[j]);
    return out;
}

/** Streaming FIR in double whose kernel may change over time: y[n] = sum_k taps(n)[k] * x[n-k],
    where tapsAt (n) returns the kernel in force at sample n. */
inline std::vector<double> firReference (const std::vector<float>& x,
                                         const std::function<const std::vector<float>& (size_t)>& tapsAt)
{
    std::vector<double> y (x.size(), 0.0);
    for (size_t n = 0; n < x.size(); ++n)
    {
        const auto& taps = tapsAt (n);
        for (size_t k = 0; k < taps.size() && k <= n; ++k)
            y[n] += double (taps[k]) * double (x[n - k]);
    }
    return y;
}

/** H(f) of FIR taps at one frequency (complex, tap 0 at time 0). */
inline std::complex<double> firResponseAt (const float* taps, size_t numTaps, double frequency, double rate)
{
    std::complex<double> sum = 0.0;
    for (size_t k = 0; k < numTaps; ++k)
        sum += double (taps[k]) * std::polar (1.0, -2.0 * 3.14159265358979323846 * frequency * double (k) / rate);
    return sum;
}

/** Bound on the error of a float FIR output: relative eps times the sum of |taps[k] x[n-k]|, the
    size of the products before cancellation, with a floor for outputs near silence. */
inline double firErrorScale (const std::vector<float>& x, const std::vector<float>& taps)
{
    double absTaps = 0.0, absX = 0.0;
    for (float t : taps)
        absTaps += std::fabs (t);
    for (float v : x)
        absX = std::max (absX, double (std::fabs (v)));
    return absTaps * absX;
}
} // namespace testsupport
