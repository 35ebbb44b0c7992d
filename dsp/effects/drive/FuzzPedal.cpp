/*
 * Builds a fuzz pedal from its design: role flags and filters are settled at construction, and
 * parameters then set gains, tapers and the tone shelf. Each chunk passes through the optional
 * input stages at the base rate, is shaped at twice that rate, and returns for output filtering
 * and levels. A rate change redesigns the fixed parts before it reapplies the parameters. Filters,
 * tapers and the curve's previous input carry over from chunk to chunk until a reset.
 */
#include "FuzzPedal.h"

#include "framework/AudioUpDn.h"
#include "framework/SampleRate.h"

#include <algorithm>

namespace DSPLib
{
// The blend receives a whole chunk in one call, so raising the chunk size past its limit must fail
// to compile.
static_assert (FuzzPedal::kChunkFrames <= OctaveBlend::kMaxBlock, "the octave blend takes whole chunks");

// The octave blend is allocated here and only for designs that use it; elsewhere a null pointer
// means the step is skipped.
FuzzPedal::FuzzPedal (const FuzzPedalDesign& pedalDesign)
    : FxCommon (pedalDesign.parameters), design (pedalDesign), fuzzCurve (FuzzKit::makeFuzzCurve()),
      octave (pedalDesign.octaveBlend ? std::make_unique<OctaveBlend>() : nullptr)
{
    // The role table is searched once, so the audio path tests plain flags instead.
    const auto* end = design.roles + design.parameters.count;
    auto has = [&] (FuzzRole role) { return std::find (design.roles, end, role) != end; };
    hasFuzzLevel = has (FuzzRole::fuzzLevel);
    hasVolume = has (FuzzRole::volume);
    hasDirect = has (FuzzRole::directLevel);
    hasTone = has (FuzzRole::tone);
    hasGain = has (FuzzRole::gain);
    hasMix = has (FuzzRole::mix);
    gain.setType (3);
    volume.setType (3);
    toneSplitter.setTable (&toneTable);
    // Not virtual, unlike the drive pedals' hook of this name, so this constructor can complete
    // the set-up itself.
    designForRate();
    applyDefaults();
}

void FuzzPedal::onSampleRateChanged()
{
    designForRate();
    applyAllParameters();
}

void FuzzPedal::designForRate()
{
    const float rate = getSampleRate();
    toneTable = buildSplitterTable (FuzzKit::kToneVoicing, rate);
    // Both filters run on the raised signal, so they take the factor along with the base rate.
    beforeShaper.setFactor (int32_t (kFactor), rate);
    afterShaper.setFactor (int32_t (kFactor), rate);
    if (design.inputHighpassHz > 0.0f)
        inputHighpass.setHighpassFreq (belowNyquist (design.inputHighpassHz, rate), rate);
    if (design.outputHighpassHz > 0.0f)
        outputHighpass.setHighpassFreq (belowNyquist (design.outputHighpassHz, rate), rate);
    if (design.outputLowpassHz > 0.0f)
        outputLowpass.setLowpassFreq (belowNyquist (design.outputLowpassHz, rate), rate);
    if (design.lowShelfDb != 0.0f)
        lowShelf.setLowShelf (design.lowShelfDb, belowNyquist (200.0f, rate), 4.0f, rate);
    if (octave != nullptr)
        octave->prepare (rate);
}

void FuzzPedal::reset()
{
    for (FiltOnePole* f : { &inputHighpass, &outputHighpass, &outputLowpass })
        f->reset();
    toneSplitter.reset();
    beforeShaper.reset();
    afterShaper.reset();
    // The symmetric curve's history lives in this member, not in the curve object, so it has to be
    // cleared separately.
    curvePreviousInput = 0.0f;
    asymmetricShaper.reset();
    lowShelf.reset();
    toneShelf.reset();
    gain.current = gain.target;
    volume.current = volume.target;
    // What the shifter still holds would come out after the gap.
    if (octave != nullptr)
        octave->reset();
}

void FuzzPedal::applyParameter (int32_t index, float value)
{
    if (! getParameterTable().contains (index))
        return;
    switch (design.roles[index])
    {
        case FuzzRole::fuzzLevel: fuzzGain = FuzzKit::fuzzLevelTaper (value); break;
        case FuzzRole::volume: volume.setValue (value); break;
        case FuzzRole::tone: toneSplitter.setKnob (value); break;
        case FuzzRole::gain: gain.setValue (value); break;
        case FuzzRole::shelfTone: designToneShelf (value); break;
        case FuzzRole::directLevel: directGain = FuzzKit::fuzzLevelTaper (value); break;
        case FuzzRole::mix: wetShare = value; break;
        case FuzzRole::octaveLevel: octaveLevel = value; break;
    }
}

// With the default lowest gain of -9 dB, a value of 0.5 gives 12 · 0.5 - 9 = -3 dB, and the knob
// spans -9 to +3 dB. The corner depends on the rate, and designForRate leaves this shelf out, so a
// rate change reaches it only when the parameters are reapplied.
void FuzzPedal::designToneShelf (float value)
{
    const float rate = getSampleRate();
    const float db = 12.0f * value + design.toneShelfLowestDb;
    if (design.toneShelf == ToneShelf::lowAfterVolume)
        toneShelf.setLowShelf (db, belowNyquist (800.0f, rate), 0.7f, rate);
    else if (design.toneShelf == ToneShelf::highBeforeVolume)
        toneShelf.setHighShelf (db, belowNyquist (1500.0f, rate), 0.7f, rate);
}

void FuzzPedal::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [this] (float** in, float** out, int32_t n) {
        for (int32_t done = 0; done < n; done += int32_t (kChunk))
            processChunk (in[0] + done, out[0] + done, uint32_t (std::min (n - done, int32_t (kChunk))));
    });
}

void FuzzPedal::processChunk (const float* in, float* y, uint32_t n)
{
    // Saved before anything is written to y, which may be the input buffer itself; the dry signal
    // is therefore the one ahead of the input high-pass.
    if (hasDirect || hasMix)
        std::copy (in, in + n, direct.begin());
    // The first stage reads the input, every later one works in place.
    const float* x = in;
    if (design.inputHighpassHz > 0.0f)
    {
        inputHighpass.processHighpass (x, y, n);
        x = y;
    }
    if (hasTone)
    {
        toneSplitter.process (x, y, n);
        x = y;
    }
    if (octave != nullptr)
    {
        // The blend works in place, so the signal must already be in y; x still differs from y
        // when no earlier stage has run and the buffers are separate.
        if (x != y)
            std::copy (x, x + n, y);
        octave->blend (y, n, octaveLevel);
        x = y;
    }
    // Either branch leaves the signal in y, which the upsampling below reads.
    if (hasGain)
        gain.process (x, y, n);
    else if (x != y)
        std::copy (x, x + n, y);

    // A full chunk of 256 samples becomes 512, exactly the size of the raised buffer.
    const uint32_t raisedCount = n * kFactor;
    AudioUpDn::upsample (y, raised.data(), kFactor, n);
    shape (raised.data(), raisedCount);
    afterShaper.process (raised.data(), raised.data(), raisedCount);
    AudioUpDn::downsample (raised.data(), y, kFactor, n);

    if (design.outputHighpassHz > 0.0f)
        outputHighpass.processHighpass (y, y, n);
    if (design.outputLowpassHz > 0.0f)
        outputLowpass.processLowpass (y, y, n);
    if (design.lowShelfDb != 0.0f)
        lowShelf.process (y, y, n);
    if (design.toneShelf == ToneShelf::highBeforeVolume)
        toneShelf.process (y, y, n);
    // A wet share of 0 passes the plain input, which the volume, trim and fuzz level still scale.
    if (hasMix)
        for (uint32_t i = 0; i < n; ++i)
            y[i] = (1.0f - wetShare) * direct[i] + wetShare * y[i];
    if (hasVolume)
        volume.process (y, y, n);
    if (design.toneShelf == ToneShelf::lowAfterVolume)
        toneShelf.process (y, y, n);
    // This local hides the taper member of the same name, which has already run ahead of the
    // shaper.
    const float gain = (hasFuzzLevel ? fuzzGain : 1.0f) * design.outputTrim;
    for (uint32_t i = 0; i < n; ++i)
        y[i] *= gain;
    // Added last, so neither the volume nor the fuzz level touches the direct signal.
    if (hasDirect)
        for (uint32_t i = 0; i < n; ++i)
            y[i] += directGain * direct[i];
}

void FuzzPedal::shape (float* x, uint32_t n)
{
    beforeShaper.process (x, x, n);
    // This shaper keeps its own state and returns before the clip, which serves only the rational
    // curve.
    if (design.shaper == FuzzShaper::asymmetricFuzz)
    {
        asymmetricShaper.process (x, n);
        return;
    }
    // The clip keeps the curve's input  within ±1, far from the
    // denominator's root at 91; written so that a NaN passes and the non-finite guard sees it.
    for (uint32_t i = 0; i < n; ++i)
        x[i] = x[i] > 1.0f ? 1.0f : (x[i] < -1.0f ? -1.0f : x[i]);
    // The previous input is handed in, so the first sample of a chunk continues from the last one
    // of the chunk before.
    fuzzCurve.processSymmetricRationalAntiderivative (x, x, n, curvePreviousInput);
}
} // namespace DSPLib
