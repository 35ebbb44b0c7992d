/*
 * Filters a mono signal, clips it at twice the sample rate, adds the unfiltered input back, shapes
 * the sum with four filters and a tone stack, and blends the result with the dry input. Blocks are
 * cut into chunks that fit the member buffers, and filter state runs on across chunks. The fixed
 * filters and the splitter table depend on the sample rate, so a rate change rebuilds them before
 * it applies the parameters again.
 */
#include "fxSansamp.h"

#include "framework/AudioUpDn.h"
#include "framework/SampleRate.h"
#include "framework/SplitterTable.h"

#include <algorithm>

namespace DSPLib
{
namespace
{
    constexpr SplitterVoicings kCharacterVoicing { {
        { 0.052133791f, 0.26213378f, 0.26213378f, 150.0f, 3070.0f },
        { 0.057778992f, 0.30977899f, 0.30977899f, 180.0f, 3000.0f },
        { 0.051774312f, 0.38777432f, 0.40177432f, 240.0f, 2370.0f },
        { 0.061484162f, 0.53748417f, 0.56548417f, 350.0f, 2500.0f },
        { 0.058760028f, 0.92676002f, 1.0f, 650.0f, 1360.0f },
    } };

    /** Its pole sits at u = 3.157; DriveCurve holds u at its limit below it. */
    constexpr DriveCurve::Coefficients kClipper { 0.0f, 2.5866849f, -0.7319134f, 0.012284464f, 2.6922901f, -0.8542217f };
    constexpr int32_t kToneStackType = 9;
} // namespace

fxSansamp::fxSansamp() : FxCommon (kParameters)
{
    driveTaper.setType (1);
    curve.setCoefficients (kClipper);
    curve.setInputGain (2.0f);
    curve.setOutputGain (2.5f);
    character.setTable (&characterTable);
    // Comes before the defaults because it builds characterTable, so far only passed by address,
    // and sets the tone stack's type, both of which the knobs act on.
    onSampleRateChanged();
    applyDefaults();
}

void fxSansamp::onSampleRateChanged()
{
    const float rate = getSampleRate();
    antiImage.setFactor (2, rate);
    antiAlias.setFactor (2, rate);
    // The pole is fixed rather than derived from the rate, so the corner moves with it: roughly 15
    // Hz at 48 kHz and 31 Hz at 96 kHz.
    dcBlocker.setDcBlockerPole (0.998f);
    tonestack.setType (kToneStackType, rate);
    // Computed at the running rate: every rate gets the character as voiced.
    characterTable = buildSplitterTable (kCharacterVoicing, rate);
    inputHighpass.setHighpassFreq (72.0f, rate);
    outputHighpass.setHighpassFreq (60.0f, rate);
    beforeClipper[0].setLowShelf (-10.0f, 300.0f, 4.0f, rate);
    beforeClipper[1].setBandpass (0.0f, 716.0f, 1.0f, rate);
    afterClipper[0].setLowShelf (16.0f, 300.0f, 4.0f, rate);
    afterClipper[1].setLowpass (0.0f, belowNyquist (2224.0f, rate), 1.0f, rate);
    afterClipper[2].setLowpass (0.0f, belowNyquist (2800.0f, rate), 0.7f, rate);
    afterClipper[3].setPeak (-10.8f, 424.0f, 0.53f, rate);
    // Must stay last: the character and tone knobs have to be applied to the table and tone stack
    // just set up for this rate.
    applyAllParameters();
}

void fxSansamp::reset()
{
    character.reset();
    curve.reset();
    inputHighpass.reset();
    outputHighpass.reset();
    dcBlocker.reset();
    antiImage.reset();
    antiAlias.reset();
    for (FiltBiQuad& f : beforeClipper)
        f.reset();
    for (FiltBiQuad& f : afterClipper)
        f.reset();
    tonestack.reset();
}

void fxSansamp::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        // Linear gain from 0 to 2, with unity at the knob's centre.
        case kLevel: level = 2.0f * value; break;
        case kBlend: blend = value; break;
        case kTreble:
        case kBass:
            // The tone stack takes its knobs together, so a change of either one reads both stored
            // parameters, with the middle knob held at 0.5. The new value must therefore be stored
            // before this call.
            tonestack.setKnobs (getParameter (kBass), 0.5f, getParameter (kTreble));
            tonestack.update();
            break;
        case kDrive: driveTaper.setValue (value); break;
        case kCharacter:
            character.setKnob (value);
            character.update();
            break;
        default: break;
    }
}

void fxSansamp::processChunk (const float* in, float* out, uint32_t n)
{
    float* y = wet.data();
    inputHighpass.processHighpass (in, y, n);
    for (FiltBiQuad& f : beforeClipper)
        f.process (y, y, n);
    character.process (y, y, n);
    driveTaper.process (y, y, n);

    AudioUpDn::upsample (y, oversampled.data(), 2, n);
    antiImage.process (oversampled.data(), oversampled.data(), 2 * n);
    curve.process (oversampled.data(), 2 * n);
    antiAlias.process (oversampled.data(), oversampled.data(), 2 * n);
    AudioUpDn::downsample (oversampled.data(), y, 2, n);

    dcBlocker.processDcBlocker (y, y, n);
    // The input joins the clipped signal here, so even at full blend some unclipped signal passes
    // through the later filters. This needs in to be still intact: up to this point only wet and
    // the oversampled scratch have been written, never out.
    for (uint32_t i = 0; i < n; ++i)
        y[i] += in[i];
    for (FiltBiQuad& f : afterClipper)
        f.process (y, y, n);
    tonestack.process (y, y, n);

    // Each input sample is read before its output sample is written: in == out is fine.
    for (uint32_t i = 0; i < n; ++i)
        out[i] = (1.0f - blend) * in[i] + blend * y[i];
    // Filters the blend rather than the wet path, so the dry signal is high-passed too, even at
    // blend 0.
    outputHighpass.processHighpass (out, out, n);
    for (uint32_t i = 0; i < n; ++i)
        out[i] *= level;
}

void fxSansamp::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [&] (float** in, float** out, int32_t n) {
        // The last chunk takes what remains, so a block of two and a half chunks runs as two full
        // chunks and one half.
        for (int32_t start = 0; start < n; start += int32_t (kChunk))
            processChunk (in[0] + start, out[0] + start, uint32_t (std::min (int32_t (kChunk), n - start)));
    });
}
} // namespace DSPLib
