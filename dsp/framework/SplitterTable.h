#pragma once

#include "ThreeBandSplitter.h"

#include <array>

namespace DSPLib
{
/** One knob position of a three-band voicing as the pedal's designer gives it: the band gains and
    the two crossover frequencies (low/mid and mid/high) in Hz. */
struct SplitterVoicing
{
    float lowGain;
    float midGain;
    float highGain;
    float lowerCrossoverHz;
    float upperCrossoverHz;
};

/** Voicings for knob positions 0, 0.25, 0.5, 0.75 and 1. */
using SplitterVoicings = std::array<SplitterVoicing, 5>;

/** Any thread, no allocation: the splitter table of a voicing at a sample rate. Each crossover
    becomes the one-pole coefficient 1 − exp(−2π·f/fs) in single precision, with f held below
    Nyquist (belowNyquist), so that any rate gets a table of its own and no coefficient is ever
    out of (0, 1). */
ThreeBandSplitter::Table buildSplitterTable (const SplitterVoicings& voicings, float sampleRate);
} // namespace DSPLib
