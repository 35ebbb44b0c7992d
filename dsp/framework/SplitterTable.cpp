/*
 * Turns the voicings of five knob positions into the rows that ThreeBandSplitter interpolates,
 * copying the gains and converting both crossover frequencies for one sample rate.
 */
#include "SplitterTable.h"

#include "SampleRate.h"

#include <cmath>

namespace DSPLib
{
namespace
{
    float crossoverCoefficient (float hz, float sampleRate)
    {
        constexpr float kTwoPi = 6.2831855f;
        // At 48000 Hz, a crossover of 800 Hz gives 1 - exp(-0.10472), about 0.0994.
        return 1.0f - std::exp (-kTwoPi * belowNyquist (hz, sampleRate) / sampleRate);
    }
} // namespace

ThreeBandSplitter::Table buildSplitterTable (const SplitterVoicings& voicings, float sampleRate)
{
    ThreeBandSplitter::Table table {};
    for (size_t i = 0; i < table.size(); ++i)
    {
        const SplitterVoicing& v = voicings[i];
        table[i] = { v.lowGain, v.midGain, v.highGain, crossoverCoefficient (v.lowerCrossoverHz, sampleRate),
                     crossoverCoefficient (v.upperCrossoverHz, sampleRate) };
    }
    return table;
}
} // namespace DSPLib
