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
    peak.setPeak (-3.0f, belowNyquist (300.0f, sampleRate), 1.0f, sampleRate);
    lowShelf.setLowShelf (3.0f, belowNyquist (150.0f, sampleRate), 4.0f, sampleRate);
    lowpass.setLowpass (0.0f, belowNyquist (2500.0f, sampleRate), 1.0f, sampleRate);
}

void DistClipper::setType (int32_t t)
{
    type = std::clamp (t, 0, kNumTypes - 1);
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
    if (stepLevelCount > 0)
    {
        const double levelDbOfStep = 20.0 * std::log10 (stepLevelSum / double (stepLevelCount) + 1e-8);
        const double knee = -36.87;
        windowCentre = levelDbOfStep < knee ? 0.01f : levelDbOfStep < 0.0 ? float (0.01 - 0.03 * (levelDbOfStep - knee) / -knee) : 0.0f;
        stepLevelSum = 0.0;
        stepLevelCount = 0;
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
            stepLevelSum += std::fabs (double (drive) * double (x[i]));
        stepLevelCount += n;
    }
    restOutput = shape (offset);
    for (uint32_t i = 0; i < n; ++i)
    {
        const float w = drive * x[i] + offset;
        const float step = w - previousW;
        float mean = 0.0f;
        for (int k = 0; k < 4; ++k)
            mean += kWeights[k] * shape (previousW + kNodes[k] * step);
        previousW = w;
        x[i] = (mean - restOutput) * postGain;
    }
}

void DistClipper::clip (float* y, uint32_t n)
{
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
    previousW = offset;
    previousCurveInput = 0.0f;
    stepLevelSum = 0.0;
    stepLevelCount = 0;
}
} // namespace DSPLib
