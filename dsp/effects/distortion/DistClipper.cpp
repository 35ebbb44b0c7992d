/*
 * Clips audio in place with one of five curves at twice the sample rate, between two DC blockers.
 * A control step glides drive and offset and moves curve 4's output window; clip then raises the
 * rate and hands the samples to runCurve, which sends type 0 to the tube polynomial and gives the
 * other types the mean of their curve between successive inputs. That mean needs the previous
 * input, so it is kept from call to call. prepare must come before processing, and step must run
 * regularly, because drive starts at 0 and the tube curve receives its gains only there.
 */
#include "DistClipper.h"

#include "framework/AudioUpDn.h"
#include "framework/SampleRate.h"

#include <algorithm>
#include <cmath>

namespace DSPLib
{
namespace
{
    /** The 12AX7 polynomial with its clamp; a0 is set by re-centring at each block's offset. */
    constexpr AudioNonLinearCurve::Coefficients kTube { 0.0f, 1.74584961f, 1.46326172f, -0.824145555f, -1.06626308f, 0.0f, 0.0f, 0.0f };
    constexpr float kTubeClampLow = -0.61768f;
    constexpr float kTubeClampHigh = 0.83328f;

    /** S(a) = (0.5a − 0.141477108a²)/(0.00118727877 + 0.26020661a − 0.0825595036a²), a ≥ 0. */
    float oddRational (float a)
    {
        // The small constant term keeps the division defined at a = 0 and sets a steep slope
        // there, 0.5 / 0.00118727877 or about 421; at a = 1 the result is about 2.005.
        return (0.5f * a - 0.141477108f * a * a) / (0.00118727877f + 0.26020661f * a - 0.0825595036f * a * a);
    }
    float oddCurve (float w)
    {
        const float s = oddRational (std::fmin (std::fabs (w), 1.0f));
        return w < 0.0f ? -s : s;
    }

    constexpr float kWindow2Low = -0.0297f, kWindow2High = 0.03f;
    float curve2 (float v)
    {
        // Both branches give 0 at v = 0 and neither denominator has a real root, so the two pieces
        // meet without a division by zero.
        if (v >= 0.0f)
            return (0.001954424f * v - 0.0047656572f * v * v) / (0.001343147f - 0.0048186826f * v + v * v);
        return (0.0013227719f * v - 0.00038257623f * v * v) / (0.00088650425f + 0.006007706f * v + v * v);
    }

    constexpr float kWindow4Low = -0.0193f, kWindow4High = 0.0149f;
    float curve4 (float v)
    {
        if (v >= 0.0f)
            return (0.0368839316f * v * v + 0.000660429068f * v) / (0.000105630061f - 0.00470282137f * v + v * v);
        return (0.0422017984f * v * v + 0.00092891528f * v) / (0.000145309983f + 0.00170779799f * v + v * v);
    }

    /** Four-point Gauss–Legendre nodes on [0, 1] and their weights (summing to 1). */
    constexpr float kNodes[4] { 0.0694318442f, 0.3300094782f, 0.6699905218f, 0.9305681558f };
    constexpr float kWeights[4] { 0.1739274226f, 0.3260725774f, 0.3260725774f, 0.1739274226f };

    float dbToGain (double dB) { return float (std::pow (10.0, dB / 20.0)); }
} // namespace

DistClipper::DistClipper (const ClipperVoicing& v) : voicing (v)
{
    tubeCurve.setCoefficients (kTube);
    tubeCurve.setClamp (kTubeClampLow, kTubeClampHigh);
    updateGains();
}

int32_t DistClipper::typeOf (float value)
{
    // Exact comparisons: the choices are sent as these very floats.
    if (value == 0.004f)
        return 0;
    if (value == 0.003f)
        return 1;
    if (value == 0.002f)
        return 2;
    if (value == 0.001f)
        return 3;
    return 4;
}

void DistClipper::prepare (float sampleRate)
{
    antiImage.setFactor (2, sampleRate);
    antiAlias.setFactor (2, sampleRate);
    dcBefore.setDcBlockerFreq (30.0f, sampleRate);
    dcAfter.setDcBlockerFreq (30.0f, sampleRate);
    // runCurve updates the mean once per oversampled sample, hence the factor 2: at 48 kHz the
    // time constant is 1920 samples and the coefficient about 0.00052.
    levelCoefficient = float (1.0 - std::exp (-1.0 / (kLevelSeconds * 2.0 * double (sampleRate))));
    peak.setPeak (-3.0f, belowNyquist (300.0f, sampleRate), 1.0f, sampleRate);
    lowShelf.setLowShelf (3.0f, belowNyquist (150.0f, sampleRate), 4.0f, sampleRate);
    lowpass.setLowpass (0.0f, belowNyquist (2500.0f, sampleRate), 1.0f, sampleRate);
}

void DistClipper::setType (int32_t t)
{
    type = std::clamp (t, 0, kNumTypes - 1);
    // These limits must match the clamps in shape, because segmentMean treats the curve as
    // constant outside them.
    windowLow = type == 2 ? kWindow2Low : type == 4 ? kWindow4Low : -1.0f;
    windowHigh = type == 2 ? kWindow2High : type == 4 ? kWindow4High : 1.0f;
    updateGains();
}

void DistClipper::setLevelDb (float dB)
{
    levelDb = dB;
    updateGains();
}

void DistClipper::updateGains()
{
    const ClipperGains& gains = voicing[size_t (type)];
    driveTarget = dbToGain (double (gains.preDb) + double (levelDb));
    postGain = dbToGain (gains.postDb);
}

void DistClipper::step()
{
    {
        const double levelDb = 20.0 * std::log10 (double (meanLevel) + 1e-8);
        const double knee = -36.87;
        // Midway up the slope, at -18.435 dB, the centre is 0.01 - 0.015 = -0.005, which limits
        // curve 4's output to -0.055 .. 0.045.
        windowCentre = levelDb < knee ? 0.01f : levelDb < 0.0 ? float (0.01 - 0.03 * (levelDb - knee) / -knee) : 0.0f;
    }
    offset += (offsetTarget - offset) * 0.1f;
    drive += (driveTarget - drive) * 0.5f;
    // The narrow curves keep their operating point inside their window.
    if (type == 2)
        offset = std::clamp (offset, kWindow2Low, kWindow2High);
    else if (type == 4)
        offset = std::clamp (offset, kWindow4Low, kWindow4High);
    tubeCurve.setInputOffset (offset);
    AudioNonLinearCurve::Coefficients c = tubeCurve.getCoefficients();
    // Drops the a0 left by the previous step's recentring, so the new one is found from the plain
    // polynomial at the new offset.
    c.a0 = 0.0f;
    tubeCurve.setCoefficients (c);
    tubeCurve.recentre();
    tubeCurve.setInputGain (drive);
    tubeCurve.setOutputGain (postGain);
}

float DistClipper::shape (float w) const
{
    switch (type)
    {
        case 1:
        case 3: return oddCurve (w);
        case 2: return curve2 (std::clamp (w, kWindow2Low, kWindow2High));
        // With the centre at 0.01 the output range is -0.04 .. 0.06, so the curve's value of about
        // 0.07 at w = 0.0149 is cut to 0.06.
        default: return std::clamp (curve4 (std::clamp (w, kWindow4Low, kWindow4High)), windowCentre - 0.05f, windowCentre + 0.05f);
    }
}

void DistClipper::runCurve (float* x, uint32_t n)
{
    if (type == 0)
    {
        tubeCurve.processPolynomialAntiderivative (x, x, n, previousCurveInput);
        return;
    }
    if (type == 4)
    {
        for (uint32_t i = 0; i < n; ++i)
            meanLevel += (std::fabs (drive * x[i]) - meanLevel) * levelCoefficient;
    }
    // With x = 0, w equals the offset, so subtracting this value makes steady silence come out as
    // 0. It is taken again on each call because step moves the offset and curve 4's window.
    restOutput = shape (offset);
    for (uint32_t i = 0; i < n; ++i)
    {
        const float w = drive * x[i] + offset;
        x[i] = (segmentMean (previousW, w) - restOutput) * postGain;
        previousW = w;
    }
}

float DistClipper::segmentMean (float from, float to) const
{
    const float low = std::fmin (from, to);
    const float high = std::fmax (from, to);
    const float length = high - low;
    // For a nearly zero length the final division would be ill-conditioned, so the curve at the
    // midpoint stands for the mean.
    if (! (length > 1e-7f))
        return shape (0.5f * (from + to));
    // The curve is flat past its input window: those parts are exact, the rest is integrated.
    const float innerLow = std::fmax (low, windowLow);
    const float innerHigh = std::fmin (high, windowHigh);
    // For type 1 and a segment from 0.5 to 1.5, the part above 1 adds 0.5 * shape(1), the
    // quadrature covers 0.5 .. 1, and the sum is divided by the length 1.
    double sum = double (std::fmax (0.0f, std::fmin (high, windowLow) - low)) * double (shape (windowLow))
                 + double (std::fmax (0.0f, high - std::fmax (low, windowHigh))) * double (shape (windowHigh));
    if (innerHigh > innerLow)
    {
        const float span = innerHigh - innerLow;
        double inner = 0.0;
        for (int k = 0; k < 4; ++k)
            inner += double (kWeights[k]) * double (shape (innerLow + kNodes[k] * span));
        sum += inner * double (span);
    }
    return float (sum / double (length));
}

void DistClipper::clip (float* y, uint32_t n)
{
    // Samples past kChunk are left unprocessed, since the scratch holds only 2 * kChunk values;
    // callers must split longer blocks.
    n = std::min (n, kChunk);
    dcBefore.processDcBlocker (y, y, n);
    AudioUpDn::upsample (y, oversampled.data(), 2, n);
    antiImage.process (oversampled.data(), oversampled.data(), 2 * n);
    runCurve (oversampled.data(), 2 * n);
    antiAlias.process (oversampled.data(), oversampled.data(), 2 * n);
    AudioUpDn::downsample (oversampled.data(), y, 2, n);
    dcAfter.processDcBlocker (y, y, n);
}

void DistClipper::postFilter (float* y, uint32_t n)
{
    if (type == 0)
        peak.process (y, y, n);
    else if (type == 1)
        lowShelf.process (y, y, n);
    else if (type == 4)
        lowpass.process (y, y, n);
}

void DistClipper::reset()
{
    dcBefore.reset();
    dcAfter.reset();
    antiImage.reset();
    antiAlias.reset();
    peak.reset();
    lowShelf.reset();
    lowpass.reset();
    // Zero input maps to w = offset, so starting here keeps the first segment after a reset from
    // sweeping across the curve.
    previousW = offset;
    previousCurveInput = 0.0f;
    meanLevel = 0.0f;
}
} // namespace DSPLib
