#pragma once

// Signals and meters shared by the test suites.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace testsupport
{
inline constexpr double kPi = 3.14159265358979323846;

inline std::vector<float> sine (double frequency, double rate, int length, double amplitude = 1.0)
{
    std::vector<float> s (static_cast<size_t> (length));
    for (int i = 0; i < length; ++i)
        s[static_cast<size_t> (i)] = float (amplitude * std::sin (2.0 * kPi * frequency * i / rate));
    return s;
}

/** +amplitude and -amplitude on alternate samples, starting with +amplitude. */
inline std::vector<float> alternating (int length, double amplitude)
{
    std::vector<float> s (static_cast<size_t> (length));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = float ((i % 2 == 0) ? amplitude : -amplitude);
    return s;
}

inline std::vector<float> noise (int length, uint32_t seed = 1, float amplitude = 0.5f)
{
    std::mt19937 generator (seed);
    std::uniform_real_distribution<float> uniform (-amplitude, amplitude);
    std::vector<float> s (static_cast<size_t> (length));
    for (auto& v : s)
        v = uniform (generator);
    return s;
}

inline std::vector<float> impulse (int length, int at = 0, float height = 1.0f)
{
    std::vector<float> s (static_cast<size_t> (length), 0.0f);
    if (at >= 0 && at < length)
        s[static_cast<size_t> (at)] = height;
    return s;
}

inline std::vector<float> constant (int length, float value)
{
    return std::vector<float> (static_cast<size_t> (length), value);
}

/** A guitar-like note: `harmonics` partials of a plucked string (level 1/k, the higher ones
    decaying faster, from 1/decaySeconds for the fundamental), struck again every `noteSeconds`
    and scaled to the given peak amplitude. Deterministic. */
inline std::vector<float> pluckedNote (double fundamental, double rate, int length, double amplitude = 0.5,
                                       int harmonics = 12, double decaySeconds = 0.6, double noteSeconds = 0.5)
{
    std::vector<float> s (static_cast<size_t> (length));
    const auto noteLength = std::max (1, int (noteSeconds * rate));
    double largest = 0.0;
    std::vector<double> raw (s.size());
    for (int i = 0; i < length; ++i)
    {
        const double t = double (i % noteLength) / rate;
        double v = 0.0;
        for (int k = 1; k <= harmonics; ++k)
        {
            const double frequency = fundamental * k;
            if (frequency >= rate / 2.0)
                break;
            const double decay = std::exp (-t * double (k) / decaySeconds);
            v += std::sin (2.0 * kPi * frequency * t) * decay / double (k);
        }
        raw[static_cast<size_t> (i)] = v;
        largest = std::max (largest, std::fabs (v));
    }
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = float (largest > 0.0 ? raw[i] * amplitude / largest : 0.0);
    return s;
}

inline double rms (const float* data, size_t n)
{
    double sum = 0.0;
    for (size_t i = 0; i < n; ++i)
        sum += double (data[i]) * double (data[i]);
    return n > 0 ? std::sqrt (sum / double (n)) : 0.0;
}

inline double rms (const std::vector<float>& s) { return rms (s.data(), s.size()); }

inline double peak (const std::vector<float>& s)
{
    double p = 0.0;
    for (float v : s)
        p = std::max (p, double (std::fabs (v)));
    return p;
}

inline bool allFinite (const std::vector<float>& s)
{
    return std::all_of (s.begin(), s.end(), [] (float v) { return std::isfinite (v); });
}

inline double toDb (double gain) { return 20.0 * std::log10 (std::max (gain, 1e-30)); }

/** The gain of a level in decibels. */
inline double dbToGain (double db) { return std::pow (10.0, db / 20.0); }

/** The per-sample coefficient of a one-pole follower with a time constant of seconds at rate. */
inline double onePoleCoefficient (double seconds, double rate) { return 1.0 - std::exp (-1.0 / (seconds * rate)); }

/** The index of the first sample of s that is not zero; -1 when every sample is. */
inline int firstNonZero (const std::vector<float>& s)
{
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] != 0.0f)
            return int (i);
    return -1;
}

/** The samples of s from index from to its end. */
inline std::vector<float> tail (const std::vector<float>& s, size_t from) { return { s.begin() + long (from), s.end() }; }

/** Amplitude of one frequency in a signal (single-bin DFT over the whole length). */
inline double amplitudeAt (const std::vector<float>& s, double frequency, double rate, size_t from = 0)
{
    double re = 0.0, im = 0.0;
    const size_t n = s.size() - std::min (from, s.size());
    for (size_t i = 0; i < n; ++i)
    {
        const double phase = 2.0 * kPi * frequency * double (i) / rate;
        re += double (s[from + i]) * std::cos (phase);
        im -= double (s[from + i]) * std::sin (phase);
    }
    return n > 0 ? 2.0 * std::sqrt (re * re + im * im) / double (n) : 0.0;
}
} // namespace testsupport
