/*
 * Runs a pedal-controlled pitch shift whose knob roles and interval laws come from a design table.
 * Parameters set the mode, level, branch and pedal target; process arms one glide step, and
 * processBlock moves the position, turns it into a pitch and renders the chosen branch. The
 * position outlives both reset and a rate change.
 */
#include "PitchPedal.h"

#include "framework/KnobTaper.h"

#include <algorithm>

namespace DSPLib
{
namespace
{
    constexpr PitchShifter::Range kRange { -3.0, 2.0 };
    constexpr double kGlide = 0.1;
} // namespace

float PitchPedal::levelFor (float v)
{
    return float (0.9 * double (KnobTaper::gainFor (3, v)) + 0.1);
}

PitchPedal::PitchPedal (const PitchPedalDesign& pedalDesign) : FxCommon (pedalDesign.parameters), design (pedalDesign)
{
    voice.prepare (getSampleRate(), 0.0, kRange, 20, 10, 5);
    applyDefaults();
}

void PitchPedal::onSampleRateChanged()
{
    // Hands the voice its present pitch again: under a keep law nothing sets it later, so a fixed
    // value here would lose it.
    voice.prepare (getSampleRate(), voice.getOctaves(), kRange, 20, 10, 5);
    applyAllParameters();
}

void PitchPedal::reset()
{
    voice.reset();
}

void PitchPedal::applyParameter (int32_t index, float value)
{
    if (! getParameterTable().contains (index))
        return;
    switch (design.roles[index])
    {
        // The cast truncates, so 0.59 gives mode 5 and only 1.0 gives mode 10. The clamp keeps the
        // index inside the eleven laws.
        case PitchPedalRole::mode: mode = std::clamp (int32_t (10.0f * value), int32_t (0), int32_t (10)); break;
        case PitchPedalRole::level: level = levelFor (value); break;
        case PitchPedalRole::branch: harmony = int32_t (value) == 1; break;
        case PitchPedalRole::pedal: pedalTarget = value; break;
        case PitchPedalRole::none: break;
    }
}

void PitchPedal::process (ProcessBlock& block)
{
    glideDue = true;
    processBlockWithPower (block, [this] (const ProcessBlock& part) { processBlock (part.in[0], part.out[0], part.numSamples); });
}

void PitchPedal::processBlock (const float* x, float* y, int32_t n)
{
    // From 0 towards a target of 1 the position goes 0.1, 0.19, 0.271 over three blocks.
    if (glideDue)
        pedalPosition = pedalPosition + (pedalTarget - pedalPosition) * kGlide;
    glideDue = false;
    const IntervalLaw& law = (harmony ? *design.harmonyLaws : *design.whammyLaws)[size_t (mode)];
    if (law.unit != IntervalLaw::Unit::keep)
        voice.setOctaves (law.octavesAt (pedalPosition));

    if (harmony)
    {
        // y may be x: the dry sample is read before its place is written.
        for (int32_t done = 0; done < n; done += PitchVoice::kMaxBlock)
        {
            const int32_t piece = std::min (PitchVoice::kMaxBlock, n - done);
            // With the dry fill, undelivered positions mix level × dry with (1 − level) × dry, so
            // the output there stays at the full dry level.
            voice.process (x + done, shifted.data(), piece, Undelivered::dry);
            for (int32_t i = 0; i < piece; ++i)
                y[done + i] = level * shifted[size_t (i)] + (1.0f - level) * x[done + i];
        }
        return;
    }
    // The whammy laws that set a pitch have offset 0, so position 0 means unison and the plain
    // input can stand in for the voice.
    if (pedalPosition == 0.0)
    {
        voice.skip();
        std::copy (x, x + n, y);
        return;
    }
    voice.process (x, y, n, Undelivered::silence);
    for (int32_t i = 0; i < n; ++i)
        y[i] *= level;
}
} // namespace DSPLib
