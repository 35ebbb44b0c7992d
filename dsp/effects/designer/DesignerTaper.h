#pragma once

#include "framework/FiltAliasing.h"
#include "framework/FiltOnePole.h"
#include "framework/ThreeBandSplitter.h"

#include <array>
#include <cstdint>
#include <initializer_list>

namespace DSPLib
{
/** Knob laws and voicing tables shared by the designer preamps and power amps.

    The API is fixed: the preamps and the power amps both build on it.
    - highCutFrequency: the high-cut knob law of the preamps.
    - operatingPoint: the knob-to-input-offset law of every tube stage's operating point.
    - dbToGain: the dB-to-linear conversion of the gain staging.
    - choiceValue, exactChoice / rangeChoice: the value of choice n (n × 0.001) and the two ways
      the blocks read it back.
    - switchPosition: the position of a multi-way switch knob between its bounds.
    - Voicing / voicingTable: a three-band voicing given by its band gains and crossover
      frequencies, turned into the splitter's coefficient table at any sample rate. The voicings
      were tuned at 44100 to 96000 Hz; computing the table from the crossovers means 32000 Hz (or
      any other rate) gets the same voicing instead of no table at all.
 */
namespace DesignerTaper
{
    /** f = 15250 − 14000·P(x) Hz, with P the type-5 knob law (KnobTaper::type5Law) evaluated in
        double and rounded to float: 15250 Hz at 0, 5409.9 Hz at 0.5, 1237.4 Hz at 1. */
    float highCutFrequency (float x);

    /** e = (x − 0.5)·0.5 + 0.1, in double with 0.1 as the float value: −0.15 at 0, 0.1 at 0.5,
        0.35 at 1. The input offset a tube curve is set to for operating-point knob x. */
    float operatingPoint (float x);

    /** 10^(dB/20), in double, rounded to float. */
    float dbToGain (double dB);

    /** The value that sends choice n: n × 0.001 in double, rounded to float. */
    float choiceValue (int32_t n);

    /** Choice n when x equals n × 0.001 exactly (as float) for n < count; otherwise −1. */
    int32_t exactChoice (float x, int32_t count);

    /** Choice n when x lies below (n + 0.5) × 0.001 for the smallest such n < count (x < 0.0005
        is choice 0, x < 0.0015 choice 1, ...); otherwise −1. */
    int32_t rangeChoice (float x, int32_t count);

    /** Position 0 while x lies below the first bound, 1 below the second, ..., the number of
        bounds from the last bound up (and for NaN). Compared in double. */
    int32_t switchPosition (float x, std::initializer_list<double> ascendingBounds);

    /** One voicing row in physical terms: band gains and crossover frequencies in Hz. */
    struct VoicingRow
    {
        float lowGain;
        float midGain;
        float highGain;
        float lowerCrossoverHz;
        float upperCrossoverHz;
    };

    /** Rows for knob positions 0, 0.25, 0.5, 0.75 and 1, as ThreeBandSplitter::Table. */
    using Voicing = std::array<VoicingRow, 5>;

    /** The one-pole coefficient of a crossover: 1 − exp(−2π·fc/fs), in double with 2π as the
        float constant of every filter design, rounded to float. */
    float crossoverCoefficient (float crossoverHz, float sampleRate);

    /** The splitter table of a voicing at a sample rate: gains as given, each crossover (held
        below Nyquist) turned into its coefficient. Owners keep the result as a member (the
        splitter borrows it) and rebuild it in onSampleRateChanged. Allocates nothing. */
    ThreeBandSplitter::Table voicingTable (const Voicing& voicing, float sampleRate);

} // namespace DesignerTaper
} // namespace DSPLib
