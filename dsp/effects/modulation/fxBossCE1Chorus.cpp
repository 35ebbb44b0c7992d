/*
 * Builds an effect signal in one of two ways, filters it and mixes it with the input. Chorus mode
 * takes the signal from the chorus engine; the other mode multiplies the input by a pulsing gain
 * in runVibrator(). Both leave it in the `effect` buffers, so the voicing EQ and the final mix are
 * shared. The depth and rate knobs mean different things in each mode, and applyParameter() writes
 * them only to the side that modeValue selects.
 */
#include "fxBossCE1Chorus.h"

#include "Glide.h"
#include "framework/KnobTaper.h"

#include <algorithm>

namespace DSPLib
{
std::wstring fxBossCE1Chorus::modeText (float value)
{
    return value > 0.5f ? L"Chorus" : L"Vibrator";
}

fxBossCE1Chorus::fxBossCE1Chorus() : FxCommon (kParameters)
{
    engine.clear();
    engine.setDelay (0, 1.0f); // base 20 ms: taps at 22 and 24 ms
    engine.setDelay (1, 0.5f); // base 10.5 ms: taps at 12.5 and 14.5 ms
    engine.setTapCount (0, 2);
    engine.setTapCount (1, 2);
    engine.setPan (0, 0.75f);
    engine.setPan (1, 0.25f);
    engine.setWidth (0.4f);
    engine.setMix (1.0f);
    onSampleRateChanged();
    applyDefaults();
}

void fxBossCE1Chorus::onSampleRateChanged()
{
    for (VibeVoicingEq& eq : voicing)
        eq.design (getSampleRate());
    engine.setSampleRate (getSampleRate());
    // These knobs are mapped again after the engine has its new rate; the output level is a plain
    // gain and needs no such step.
    for (int32_t index : { kRate, kEffectLevel, kDepth })
        applyParameter (index, getParameter (index));
}

void fxBossCE1Chorus::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kOutputLevel:
            outputLevel = value;
            break;
        case kEffectLevel:
            effectLevel = value;
            break;
        case kDepth:
            if (choruses())
            {
                engine.setDepth (0, value);
                engine.setDepth (1, value);
            }
            else
            {
                vibratorDepthTarget = value;
            }
            break;
        case kRate:
        {
            const float t = KnobTaper::defaultLaw (value);
            if (choruses())
            {
                const float hz = float (5.92 * double (t) + 0.08);
                // The second line runs at a tenth of the first: a fully turned knob (t = 1) gives
                // 6 Hz and 0.6 Hz.
                engine.setRate (0, hz);
                engine.setRate (1, hz / 10.0f);
            }
            else
            {
                vibratorRateTarget = 6.0f * t + 4.0f;
            }
            break;
        }
        case kMode:
            // The stored knobs are mapped again into the branch of the new mode.
            modeValue = value;
            // modeValue must already hold the new mode here, since both calls branch on
            // choruses(). The side left behind keeps its last values.
            applyParameter (kRate, getParameter (kRate));
            applyParameter (kDepth, getParameter (kDepth));
            break;
        default:
            break;
    }
}

void fxBossCE1Chorus::reset()
{
    engine.clear();
    for (VibeVoicingEq& eq : voicing)
        eq.reset();
    // Only the phase restarts; the glided vibrator rate and depth stay where they are.
    vibratorLfo.restart();
}

void fxBossCE1Chorus::getChannelMode (int32_t* mode)
{
    if (mode != nullptr)
        *mode = 2;
}

void fxBossCE1Chorus::runVibrator (const float* const* in, int32_t n, int32_t channels, float sampleRate)
{
    constexpr float kTwoPi = 6.2831855f;
    for (int32_t i = 0; i < n; ++i)
    {
        // Rate and depth move once per sample, outside the channel loop, so both channels get the
        // same gain. They stand still while Chorus mode runs.
        Glide::step (vibratorRate, vibratorRateTarget, Glide::kRate);
        Glide::stepAndSnap (vibratorDepth, vibratorDepthTarget, Glide::kDepth, 0.00001f);
        const float c = std::cos (float (vibratorLfo.getPhase()) * kTwoPi * vibratorRate / sampleRate);
        // Squaring keeps the gain between 0 and the depth and makes it peak twice per LFO period,
        // so 4 Hz is heard as 8 pulses a second.
        const float g = c * c * vibratorDepth;
        vibratorLfo.advance (vibratorRate, sampleRate);
        for (int32_t ch = 0; ch < channels; ++ch)
            effect[size_t (ch)][size_t (i)] = in[ch][i] * g;
    }
}

void fxBossCE1Chorus::process (ProcessBlock& block)
{
    processBlockWithPower (block, [&] (const ProcessBlock& part) {
        const int32_t channels = std::min (part.numChannels, 2);
        if (channels < 1)
            return;
        const float rate = getSampleRate();
        const bool chorusMode = modeValue >= 0.5f; // at exactly 0.5 the knobs map as Vibrator
        // The block is split because each `effect` buffer holds only kModulationChunk samples.
        forEachChunk (part.numSamples, [&] (int32_t offset, int32_t n) {
            std::array<const float*, 2> in {};
            std::array<float*, 2> out {};
            for (int32_t c = 0; c < channels; ++c)
            {
                in[size_t (c)] = part.in[c] + offset;
                out[size_t (c)] = part.out[c] + offset;
            }
            if (chorusMode)
            {
                engine.process (in.data(), out.data(), n, channels);
                // The engine writes to the output, so its signal is copied aside before the final
                // mix overwrites that output.
                for (int32_t c = 0; c < channels; ++c)
                    std::copy (out[size_t (c)], out[size_t (c)] + n, effect[size_t (c)].begin());
            }
            else
            {
                runVibrator (in.data(), n, channels, rate);
            }
            // In Vibrator mode the dry share falls as the effect rises but never below 0.4 for
            // levels up to 1: level 0 gives 1.0, 0.8 gives 0.2 × 0.6 + 0.4 = 0.52.
            const float dryGain = chorusMode ? 1.0f : (1.0f - effectLevel) * 0.6f + 0.4f;
            for (int32_t c = 0; c < channels; ++c)
            {
                float* y = effect[size_t (c)].data();
                voicing[size_t (c)].process (y, y, n);
                for (int32_t i = 0; i < n; ++i)
                    out[size_t (c)][i] = (dryGain * in[size_t (c)][i] + effectLevel * y[i]) * outputLevel;
            }
        });
    });
}
} // namespace DSPLib
