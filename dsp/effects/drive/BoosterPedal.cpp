/*
 * Runs any booster from its BoosterDesign: the roles array says what each knob does and the corner
 * frequencies say which fixed filters exist. The constructor turns the roles into flags, designs
 * the fixed filters and then applies the defaults. After that, applyParameter only changes gains
 * and coefficients, while processPart reads the flags to decide which stages run. Audio goes
 * through BoosterCore between the optional filters, and filter state carries over from one part to
 * the next.
 */
#include "BoosterPedal.h"

#include "framework/SampleRate.h"
#include "framework/TraceSink.h"

#include <algorithm>
#include <cmath>

namespace DSPLib
{
namespace
{
    constexpr float kDcPole = 0.997f;
    // Longest run handed to processPart: a block of 600 samples goes through as 256, 256 and 88.
    constexpr uint32_t kPart = 256;

    /** ±12 dB over the knob. */
    float levelGainFor (float knob) { return float (std::pow (10.0, (24.0 * double (knob) - 12.0) / 20.0)); }
    // Linear in dB: knob 0.5 gives 0 dB, a flat shelf, and 0.75 gives +6 dB.
    float shelfDbFor (float knob) { return 24.0f * knob - 12.0f; }
} // namespace

BoosterCore::BoosterCore (float inputGain) : curve (makeCurve (inputGain))
{
    taper.setType (3);
    inputBlocker.setDcBlockerPole (kDcPole);
    outputBlocker.setDcBlockerPole (kDcPole);
}

AudioNonLinearCurve BoosterCore::makeCurve (float inputGain)
{
    AudioNonLinearCurve curve;
    AudioNonLinearCurve::Coefficients k;
    k.a0 = 0.49206388f;
    k.a1 = -2.20625901f;
    k.b1 = -0.647866488f;
    k.b2 = 1.36206162f;
    curve.setCoefficients (k);
    curve.setInputGain (inputGain);
    curve.setInputOffset (0.2f);
    curve.setClamp (-0.600279987f, 1.0f);
    curve.setOutputGain (1.0f);
    return curve;
}

// Only the taper reads in; the later stages work in place on out. The first blocker has to precede
// the curve, because a constant offset on the input would shift the point at which the curve is
// driven. The second has to follow it, to take out the constant the curve itself adds.
void BoosterCore::process (const float* in, float* out, uint32_t n)
{
    taper.process (in, out, n);
    inputBlocker.processDcBlocker (out, out, n);
    curve.processRational (out, out, n);
    outputBlocker.processDcBlocker (out, out, n);
}

void BoosterCore::reset()
{
    // Without this the first samples after a reset would still glide from the old gain.
    taper.current = taper.target;
    inputBlocker.reset();
    outputBlocker.reset();
}

BoosterPedal::BoosterPedal (const BoosterDesign& boosterDesign)
    : FxCommon (boosterDesign.parameters), design (boosterDesign), core (boosterDesign.curveInputGain)
{
    hasTone = hasRole (BoosterRole::tone);
    hasShelves = hasRole (BoosterRole::treble) || hasRole (BoosterRole::bass);
    hasVoice = hasRole (BoosterRole::voice);
    hasLevel = hasRole (BoosterRole::level);
    designFixedFilters();
    applyDefaults();
    if (design.traceFormat != nullptr)
        traceSetParameter (design.traceFormat);
    traceGain();
}

// The roles array carries no length of its own, so it must hold exactly one entry per parameter of
// the table.
bool BoosterPedal::hasRole (BoosterRole role) const
{
    const auto* end = design.roles + design.parameters.count;
    return std::find (design.roles, end, role) != end;
}

void BoosterPedal::onSampleRateChanged()
{
    designFixedFilters();
    // Tone and shelf coefficients depend on the rate, so the knobs must be applied again even
    // though their values have not changed.
    applyAllParameters();
    traceGain();
}

void BoosterPedal::designFixedFilters()
{
    const float rate = getSampleRate();
    // processPart tests the same condition, so a filter left undesigned here is not run either.
    if (design.inputHighpassHz > 0.0f)
        inputHighpass.setHighpassFreq (belowNyquist (design.inputHighpassHz, rate), rate);
    if (design.outputLowpassHz > 0.0f)
        outputLowpass.setLowpassFreq (belowNyquist (design.outputLowpassHz, rate), rate);
    // The voice knob only chooses between these two fixed +5 dB filters; it does not alter them.
    voicePeak.setPeak (5.0f, belowNyquist (400.0f, rate), 0.7f, rate);
    voiceShelf.setLowShelf (5.0f, belowNyquist (200.0f, rate), 0.7f, rate);
}

void BoosterPedal::traceGain()
{
    // The setter's trace also covers the gain that construction and a rate change apply.
    if (design.traceFormat != nullptr)
        TraceSink::instance().write (design.traceFormat, 0, double (getParameter (0)));
}

void BoosterPedal::reset()
{
    core.reset();
    for (FiltOnePole* f : { &inputHighpass, &outputLowpass, &toneLowpass })
        f->reset();
    for (FiltBiQuad* f : { &bassShelf, &trebleShelf, &voicePeak, &voiceShelf })
        f->reset();
}

void BoosterPedal::applyParameter (int32_t index, float value)
{
    // Guards the roles lookup below, which has no bounds check of its own.
    if (! getParameterTable().contains (index))
        return;
    const float rate = getSampleRate();
    switch (design.roles[index])
    {
        // This only moves the taper's target, which process then follows; a new level or voice
        // value applies in full from the next part.
        case BoosterRole::gain: core.setGain (float (double (design.gainKnobScale) * double (value))); break;
        case BoosterRole::level: levelGain = levelGainFor (value); break;
        // Linear in Hz: knob 0.5 asks for 5750 Hz.
        case BoosterRole::tone: toneLowpass.setLowpassFreq (belowNyquist (8500.0f * value + 1500.0f, rate), rate); break;
        case BoosterRole::treble: trebleShelf.setHighShelf (shelfDbFor (value), belowNyquist (3000.0f, rate), 4.0f, rate); break;
        case BoosterRole::bass: bassShelf.setLowShelf (shelfDbFor (value), belowNyquist (100.0f, rate), 4.0f, rate); break;
        case BoosterRole::voice: voice = value; break;
    }
}

void BoosterPedal::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [this] (float** in, float** out, int32_t n) {
        for (int32_t done = 0; done < n; done += int32_t (kPart))
            processPart (in[0] + done, out[0] + done, uint32_t (std::min (n - done, int32_t (kPart))));
    });
}

// Whichever stage comes first reads in and writes y; everything after it works in place. That is
// why the core is called in two ways.
void BoosterPedal::processPart (const float* in, float* y, uint32_t n)
{
    if (design.inputHighpassHz > 0.0f)
    {
        inputHighpass.processHighpass (in, y, n);
        core.process (y, y, n);
    }
    else
        core.process (in, y, n);
    if (design.outputLowpassHz > 0.0f)
        outputLowpass.processLowpass (y, y, n);
    if (hasTone)
        toneLowpass.processLowpass (y, y, n);
    // One flag covers both shelves, so naming either role runs the two of them.
    if (hasShelves)
    {
        bassShelf.processHighPrecision (y, y, n);
        trebleShelf.processHighPrecision (y, y, n);
    }
    if (hasVoice)
    {
        // The comparison is in double: the stored 0.8f lies just above 0.8 and so selects the shelf.
        const double v = double (voice);
        // The stored 0.2f lies just above 0.2 and so counts as flat. A filter that is not selected
        // is not run, and its history stays as it was until the knob returns.
        if (v < 0.2)
            voicePeak.processHighPrecision (y, y, n);
        else if (v > 0.8)
            voiceShelf.processHighPrecision (y, y, n);
    }
    if (hasLevel)
        for (uint32_t i = 0; i < n; ++i)
            y[i] *= levelGain;
}
} // namespace DSPLib
