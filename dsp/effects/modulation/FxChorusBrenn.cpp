/*
 * Sets up an anti-phase chorus on the SweptDelayFx base and adds a switchable EQ to the finished
 * output. Knobs become sweep targets, while the voicing switch only decides whether backStage runs
 * the EQ.
 */
#include "FxChorusBrenn.h"

#include "ChorusLaws.h"

namespace DSPLib
{
std::wstring FxChorusBrenn::voicingText (float v)
{
    // Uses the same threshold as applyParameter, so the text matches the sound; exactly 0.5 reads
    // Analog2 and leaves the EQ off.
    return v > 0.5f ? L"Analog1" : L"Analog2";
}

FxChorusBrenn::FxChorusBrenn()
    : SweptDelayFx (kParameters, { true, ChorusLaws::kLineLength, -1.0f, { false, false, 0.0f }, { 0.08f, 0.5f, 0.0f, 0.0f } })
{
    onSampleRateChanged();
    applyDefaults();
}

void FxChorusBrenn::redesign()
{
    sweep.target.centre = ChorusLaws::centreSamples (getSampleRate());
    // The EQ is designed for one sample rate, so it has to follow a rate change along with the
    // centre delay.
    for (VibeVoicingEq& eq : voicing)
        eq.design (getSampleRate());
}

void FxChorusBrenn::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kRate: sweep.target.rate = ChorusLaws::taperedRate (value); break;
        case kLevel: sweep.target.mix = value; break;
        case kDepth: sweep.target.depth = ChorusLaws::depthSamples (value, getSampleRate()); break;
        case kVoicing: voiced = value > 0.5f; break;
        default: break;
    }
}

void FxChorusBrenn::backStage (int32_t channel, float* out, int32_t n)
{
    // While switched off, the EQ is not run and keeps its last state until it is switched on again
    // or cleared.
    if (voiced)
        voicing[size_t (channel)].process (out, out, n);
}

void FxChorusBrenn::clearOwnStates()
{
    for (VibeVoicingEq& eq : voicing)
        eq.reset();
}
} // namespace DSPLib
