#pragma once

// Independent references for the EQ and stereo tests: complex responses of the cookbook designs
// (their analog prototypes through the bilinear transform prewarped at f0) and of the one-pole
// filters, and a response measured from an effect's impulse response.

#include "FxHarness.h"
#include "TestSignals.h"

#include "framework/IFxCommon.h"

#include <complex>
#include <functional>
#include <utility>
#include <vector>

namespace eqreference
{
using Complex = std::complex<double>;
/** A frequency response: H at f Hz for a rate. */
using Response = std::function<Complex (double f, double rate)>;
/** Parameter writes in order: {index, value}. */
using Settings = std::vector<std::pair<int, float>>;

enum class Kind { peak, lowpass, highpass, lowShelf, highShelf };

/** One cookbook section at 0 dB numerator scaling; shape is Q, or the shelf slope S for shelves. */
inline Complex cookbook (Kind kind, double gainDb, double f0, double shape, double f, double rate)
{
    const double a = std::pow (10.0, gainDb / 40.0);
    const Complex s (0.0, std::tan (testsupport::kPi * f / rate) / std::tan (testsupport::kPi * f0 / rate));
    const Complex s2 = s * s;
    switch (kind)
    {
        case Kind::peak: return (s2 + s * (a / shape) + 1.0) / (s2 + s / (a * shape) + 1.0);
        case Kind::lowpass: return a / (s2 + s / shape + 1.0);
        case Kind::highpass: return a * s2 / (s2 + s / shape + 1.0);
        case Kind::lowShelf:
        case Kind::highShelf:
        {
            const double r = std::sqrt (a) * std::sqrt ((a + 1.0 / a) * (1.0 / shape - 1.0) + 2.0);
            return kind == Kind::lowShelf ? a * (s2 + r * s + a) / (a * s2 + r * s + 1.0)
                                          : a * (a * s2 + r * s + 1.0) / (s2 + r * s + a);
        }
    }
    return 1.0;
}

inline Complex unitDelay (double f, double rate) { return std::polar (1.0, -2.0 * testsupport::kPi * f / rate); }

/** y = (1 − p)·x + p·y[n−1] with p = exp(−2π·f0/fs). */
inline Complex onePoleLowpass (double f0, double f, double rate)
{
    const double p = std::exp (-2.0 * testsupport::kPi * f0 / rate);
    return (1.0 - p) / (1.0 - p * unitDelay (f, rate));
}

/** y = c·(x − x[n−1] + y[n−1]) with c = exp(−2π·f0/fs). */
inline Complex onePoleHighpass (double f0, double f, double rate)
{
    const double c = std::exp (-2.0 * testsupport::kPi * f0 / rate);
    return c * (1.0 - unitDelay (f, rate)) / (1.0 - c * unitDelay (f, rate));
}

inline double db (Complex h) { return testsupport::toDb (std::abs (h)); }

/** Sets each parameter, switches on and lets every glide settle on silence. */
inline void prepare (DSPLib::IFxCommon& fx, const Settings& settings, int channels)
{
    for (const auto& [index, value] : settings)
        fx.setParameter (index, value);
    testsupport::powerOnAndSettle (fx, channels);
    testsupport::processChannels (fx, std::vector<std::vector<float>> (size_t (channels), std::vector<float> (400 * 64)), 64);
}

/** The impulse response of every channel (an impulse in each). */
inline std::vector<std::vector<float>> impulseResponses (DSPLib::IFxCommon& fx, int channels, int length)
{
    return testsupport::processChannels (fx, std::vector<std::vector<float>> (size_t (channels), testsupport::impulse (length)), 512);
}

/** H at f from an impulse response (a single-bin transform over its whole length). */
inline Complex measured (const std::vector<float>& h, double f, double rate)
{
    Complex sum = 0.0;
    for (size_t n = 0; n < h.size(); ++n)
        sum += double (h[n]) * std::polar (1.0, -2.0 * testsupport::kPi * f * double (n) / rate);
    return sum;
}

/** Signed gain of out against a sine in: the projection of out on it. */
inline double projection (const std::vector<float>& out, const std::vector<float>& in, size_t from)
{
    double cross = 0.0, energy = 0.0;
    for (size_t i = from; i < in.size(); ++i)
    {
        cross += double (out[i]) * double (in[i]);
        energy += double (in[i]) * double (in[i]);
    }
    return energy > 0.0 ? cross / energy : 0.0;
}
} // namespace eqreference
