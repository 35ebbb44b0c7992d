/*
 * Sums a dry path, four shifted voices and an optional detuned copy. Within a piece the source
 * buffer serves twice: it carries the swelled input to the voices, then becomes the scaled and, by
 * mode, filtered dry path. The last loop feeds the detune line and writes the output. A rate
 * change prepares the parts first and then applies the parameters again, because the filters, the
 * swell's rise and the detune depth are all computed from the rate.
 */
#include "fxPOG2PolyOctaver.h"

#include "framework/FormatText.h"
#include "framework/SampleRate.h"

#include <algorithm>
#include <cmath>

namespace DSPLib
{
namespace
{
    constexpr double kVoiceOctaves[fxPOG2PolyOctaver::kVoices] { -2.0, -1.0, 1.0, 2.0 };
    constexpr double kBaseDelaySeconds = 0.0021;
    constexpr double kDepthSeconds = 0.002;
    constexpr double kDepthGlide = 0.0005;
    constexpr double kLfoHz = 2.0;
    constexpr double kTwoPi = 6.283185307179586;

    /** 0..3 by the thresholds 0.2, 0.5 and 0.8 (compared in double). */
    int32_t stepFor (float v)
    {
        const double d = v;
        // As floats, 0.2 and 0.8 lie slightly above their double thresholds, so a knob at 0.2f
        // gives step 1 and one at 0.8f gives step 3.
        return d < 0.2 ? 0 : (d < 0.5 ? 1 : (d < 0.8 ? 2 : 3));
    }
} // namespace

int32_t fxPOG2PolyOctaver::modeFor (float v)
{
    return stepFor (v);
}

std::wstring fxPOG2PolyOctaver::modeText (float v)
{
    static const wchar_t* const kNames[] { L"BYPASS", L"ATTACK", L"ATTACK+LP", L"ATTACK+LP+DETUNE" };
    return kNames[modeFor (v)];
}

float fxPOG2PolyOctaver::qFor (float v)
{
    static constexpr float kQs[] { 0.7f, 1.0f, 2.0f, 4.0f };
    return kQs[stepFor (v)];
}

std::wstring fxPOG2PolyOctaver::qText (float v)
{
    return formatText (L"Q:%1.1f", double (qFor (v)));
}

fxPOG2PolyOctaver::fxPOG2PolyOctaver() : FxCommon (kParameters)
{
    designForRate();
    applyDefaults();
}

void fxPOG2PolyOctaver::onSampleRateChanged()
{
    designForRate();
    applyAllParameters();
}

void fxPOG2PolyOctaver::designForRate()
{
    const float rate = getSampleRate();
    for (int32_t k = 0; k < kVoices; ++k)
        voices[size_t (k)].prepare (rate, kVoiceOctaves[k]);
    swell.prepare (rate);
    detuneLine.clear();
    // In samples, with a fraction: 100.8 at 48000 Hz.
    baseDelay = float (double (rate) * kBaseDelaySeconds);
}

// Cutoff and Q shape the same filters, so a change of either knob redesigns the four voice filters
// and the dry one, using the stored value of the other.
void fxPOG2PolyOctaver::designLowpasses()
{
    const float rate = getSampleRate();
    for (auto& voice : voices)
        voice.designLowpass (lowpassHz, q, rate);
    dryLowpass.setLowpass (0.0f, belowNyquist (lowpassHz, rate), q, rate);
}

void fxPOG2PolyOctaver::reset()
{
    for (auto& voice : voices)
        voice.reset();
    dryLowpass.reset();
    swell.reset();
    detuneLine.clear();
    // Jumps to the target, so the sweep starts at full depth after a reset instead of gliding
    // there.
    depth = depthTarget;
    lfoPhase = 0;
}

void fxPOG2PolyOctaver::applyParameter (int32_t index, float value)
{
    const float rate = getSampleRate();
    switch (index)
    {
        case kDryLevel: dryLevel = value; break;
        case kTwoDownLevel:
        case kOneDownLevel:
        case kOneUpLevel:
        // Relies on the level entries standing in the order of kVoiceOctaves: kOneUpLevel −
        // kTwoDownLevel is 2, the voice one octave up.
        case kTwoUpLevel: voices[size_t (index - kTwoDownLevel)].setLevel (value); break;
        case kMode: mode = modeFor (value); break;
        case kQ:
            q = qFor (value);
            designLowpasses();
            break;
        case kSwell:
            // At exactly 0 the swell is not run at all, and its envelope and gate hold their last
            // values until it is turned on again.
            swelling = value > 0.0f;
            swell.setRiseMs (5999.0 * double (value) + 1.0, rate);
            break;
        case kLowpass:
            lowpassHz = 3000.0f * value + 1000.0f;
            designLowpasses();
            break;
        case kDetune:
            detuning = value > 0.0f;
            // At 48000 Hz a full knob gives 96 samples. The 2 ms depth stays below the 2.1 ms
            // base, so the swept delay never reaches 0.
            depthTarget = double (rate) * kDepthSeconds * double (value);
            break;
        default: break;
    }
}

void fxPOG2PolyOctaver::process (ProcessBlock& block)
{
    processBlockWithPower (block, [this] (const ProcessBlock& part) {
        // The source and voiced buffers hold kMaxBlock samples, so longer blocks must be split
        // here.
        for (int32_t done = 0; done < part.numSamples; done += PitchVoice::kMaxBlock)
            processBlock (part.in[0] + done, part.out[0] + done, std::min (PitchVoice::kMaxBlock, part.numSamples - done));
    });
}

void fxPOG2PolyOctaver::processBlock (const float* x, float* y, int32_t n)
{
    // Works on a copy because bypass mode needs the input without the swell again, after the
    // voices have rendered. Since y is written only in the last loop, x and y may be one buffer.
    std::copy (x, x + n, source.begin());
    if (swelling)
        swell.process (source.data(), n);
    for (int32_t k = 0; k < kVoices; ++k)
        voices[size_t (k)].render (source.data(), voiced[size_t (k)].data(), n);
    // In bypass mode the dry path skips the swell; the voices keep it.
    if (mode == 0)
        std::copy (x, x + n, source.begin());
    for (int32_t i = 0; i < n; ++i)
        source[size_t (i)] *= dryLevel;
    if (mode >= 2)
        dryLowpass.processHighPrecision (source.data(), source.data(), uint32_t (n));

    const double rate = getSampleRate();
    const float* up = voiced[2].data();
    const float* twoUp = voiced[3].data();
    // The sweep and the delay line run even while detuning is off, so the line already holds
    // recent audio when the knob is turned up.
    for (int32_t i = 0; i < n; ++i)
    {
        // Closes 0.05 % of the distance per sample, a time constant of about 2000 samples, so that
        // a knob move does not make the delay jump.
        depth = depth + (depthTarget - depth) * kDepthGlide;
        if (std::fabs (depthTarget - depth) < 1e-9)
            depth = depthTarget; // arrived: no subnormal tail
        // Phase 0 gives the longest delay: at 48000 Hz and full depth it runs from 196.8 samples
        // down to 4.8 and back.
        const double delay = std::cos (kTwoPi * kLfoHz * double (lfoPhase) / rate) * depth + double (baseDelay);
        // At 48000 Hz the phase counts 0 to 23999 and wraps after half a second, one 2 Hz cycle.
        // Wrapping on a whole cycle keeps the cosine continuous and the counter small.
        if (double (++lfoPhase) * kLfoHz >= rate)
            lfoPhase = 0;
        // Write then read: the tap may read the sample just written.
        const float position = detuneLine.positionFor (float (delay));
        detuneLine.write (up[i] + twoUp[i] + (mode == 3 ? source[size_t (i)] : 0.0f));
        const float detuned = float (double (detuneLine.readAt (position)) * 0.5);
        float sum = voiced[0][size_t (i)] + source[size_t (i)] + voiced[1][size_t (i)] + up[i] + twoUp[i];
        y[i] = detuning ? sum + detuned : sum;
    }
}
} // namespace DSPLib
