/*
 * Passes each of up to two channels through an amplitude-modulated allpass cascade with feedback,
 * optionally through a fixed chorus engine, and finally through a voicing filter. The chorus and
 * the voicing work in place on the output buffers, so the order of the three stages decides the
 * sound. Speed and intensity act on the cascade alone; the engine's settings are made once in the
 * constructor.
 */
#include "FxUnivoxUniVibe.h"

#include "AllpassRescale.h"

#include <algorithm>
#include <cmath>

namespace DSPLib
{
namespace
{
    constexpr float kTwoPi = 6.2831855f;
    /** The allpass coefficient swings from kOffset up by kSwing. */
    constexpr double kSwing = 0.25;
    constexpr double kOffset = -0.4;
} // namespace

std::wstring FxUnivoxUniVibe::modeText (float value)
{
    return value < 0.5f ? L"VIBRATO" : L"CHORUS";
}

FxUnivoxUniVibe::FxUnivoxUniVibe() : FxCommon (kParameters)
{
    applyDefaults();
    engine.setDelay (0, 1.0f);
    engine.setDelay (1, 0.5f);
    engine.setTapCount (0, 2);
    engine.setTapCount (1, 2);
    engine.setRate (0, 4.0f);
    engine.setRate (1, 0.4f);
    engine.setDepth (0, 0.5f);
    engine.setDepth (1, 0.5f);
    engine.setPan (0, 0.75f);
    engine.setPan (1, 0.25f);
    engine.setWidth (0.4f);
    engine.setMix (1.0f);
    onSampleRateChanged();
}

void FxUnivoxUniVibe::onSampleRateChanged()
{
    // The filters are designed for one sample rate, so both are redone here; the cascade needs no
    // such step because runVibe takes the rate on each call.
    for (VibeVoicingEq& eq : voicing)
        eq.design (getSampleRate());
    engine.setSampleRate (getSampleRate());
}

void FxUnivoxUniVibe::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kSpeed:
            lfoRate = clampLfoRate (float (9.0 * double (value) + 1.0));
            break;
        case kMode:
            modeValue = value;
            break;
        case kIntensity:
            intensity = value;
            // Intensity also drives the feedback, from 0.25 at 0 up to 0.6 at 1.
            feedback = float (0.35 * double (value) + 0.25);
            break;
        default:
            break;
    }
}

void FxUnivoxUniVibe::reset()
{
    // Clears the audio memory of all three stages. The channel LFOs aren't touched here, so their
    // sweeps carry on from the same phase.
    for (VibeChannel& channel : channels)
    {
        channel.lastOutput = 0.0f;
        for (PhaserAllpassStage& stage : channel.stages)
            stage.clear();
    }
    for (VibeVoicingEq& eq : voicing)
        eq.reset();
    engine.clear();
}

void FxUnivoxUniVibe::getChannelMode (int32_t* mode)
{
    if (mode != nullptr)
        *mode = 2;
}

void FxUnivoxUniVibe::runVibe (VibeChannel& channel, const float* in, float* out, int32_t n, float sampleRate) const
{
    const float e = intensity;
    for (int32_t i = 0; i < n; ++i)
    {
        const float angle = kTwoPi * lfoRate * float (channel.lfo.getPhase()) / sampleRate;
        // At intensity 0 the level is a constant 1.6; at 1 it swings between 0.6 and 1.6 with the
        // cosine.
        const float level = (1.0f - e) + 0.6f + (std::cos (angle) + 1.0f) * 0.5f * e;
        // lastOutput still holds the previous sample's cascade output, which gives the feedback
        // loop its one-sample delay.
        const float u = level * in[i] + channel.lastOutput * feedback;
        // The sine is mapped to 0..1 first, so the coefficient runs from -0.4 to -0.15 before
        // rescaling. It is a quarter period away from the level's cosine.
        const float designed = float ((double (std::sin (angle)) * 0.5 + 0.5) * kSwing + kOffset);
        const float c = rescaleAllpassFrom44100 (designed, sampleRate);
        channel.lfo.advance (lfoRate, sampleRate);
        float y = u;
        for (PhaserAllpassStage& stage : channel.stages)
        {
            // The stages of a channel share one coefficient per sample, so they sweep together.
            stage.setCoefficient (c);
            y = stage.process (y);
        }
        channel.lastOutput = y;
        out[i] = y;
    }
}

void FxUnivoxUniVibe::process (ProcessBlock& block)
{
    processBlockWithPower (block, [&] (const ProcessBlock& part) {
        const int32_t count = std::min (part.numChannels, 2);
        const int32_t n = part.numSamples;
        for (int32_t c = 0; c < count; ++c)
            runVibe (channels[size_t (c)], part.in[c], part.out[c], n, getSampleRate());
        // The engine runs after both channels have been through runVibe, since it takes them
        // together.
        if (count >= 1 && modeValue > 0.5f)
            engine.process (part.out, part.out, n, count); // on the vibe signal, in place
        for (int32_t c = 0; c < count; ++c)
            voicing[size_t (c)].process (part.out[c], part.out[c], n);
    });
}
} // namespace DSPLib
