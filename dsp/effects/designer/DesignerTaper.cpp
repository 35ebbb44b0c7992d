/*
 * Turns knob values and physical figures into the numbers the designer blocks run on: frequencies,
 * tube offsets, linear gains, choice indices and splitter coefficients. The functions keep no
 * state of their own. exactChoice compares against choiceValue itself, so the sender and the
 * reader of a choice share one rounding.
 */
#include "DesignerTaper.h"

#include "framework/SampleRate.h"

#include "framework/DspConstants.h"
#include "framework/KnobTaper.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace DSPLib
{
namespace DesignerTaper
{
    float highCutFrequency (float x)
    {
        const float taper = float (KnobTaper::type5Law (x));
        return float (15250.0 - 14000.0 * double (taper));
    }

    float operatingPoint (float x)
    {
        return float ((double (x) - 0.5) * 0.5 + double (0.1f));
    }

    float dbToGain (double dB)
    {
        return float (std::pow (10.0, dB / 20.0));
    }

    float choiceValue (int32_t n)
    {
        return float (n * 0.001);
    }

    int32_t exactChoice (float x, int32_t count)
    {
        // Float equality works here because each candidate gets the same rounding as the value
        // sent.
        for (int32_t n = 0; n < count; ++n)
            if (x == choiceValue (n))
                return n;
        return -1;
    }

    int32_t rangeChoice (float x, int32_t count)
    {
        // With count 3, 0.0012 fails 0.0005 but passes 0.0015, giving 1; 0.5 and NaN pass no
        // bound, giving −1.
        for (int32_t n = 0; n < count; ++n)
            if (x < float ((n + 0.5) * 0.001))
                return n;
        return -1;
    }

    int32_t switchPosition (float x, std::initializer_list<double> ascendingBounds)
    {
        int32_t position = 0;
        for (double bound : ascendingBounds)
        {
            if (double (x) < bound)
                return position;
            ++position;
        }
        return position;
    }

    float crossoverCoefficient (float crossoverHz, float sampleRate)
    {
        // 100 Hz at 44100 Hz gives 1 − exp(−0.01425), about 0.01415.
        return float (1.0 - std::exp (-double (kTwoPiFloat) * double (crossoverHz) / double (sampleRate)));
    }

    ThreeBandSplitter::Table voicingTable (const Voicing& voicing, float sampleRate)
    {
        ThreeBandSplitter::Table table {};
        for (size_t i = 0; i < voicing.size(); ++i)
        {
            const VoicingRow& row = voicing[i];
            table[i] = { row.lowGain,
                         row.midGain,
                         row.highGain,
                         crossoverCoefficient (belowNyquist (row.lowerCrossoverHz, sampleRate), sampleRate),
                         crossoverCoefficient (belowNyquist (row.upperCrossoverHz, sampleRate), sampleRate) };
        }
        return table;
    }

} // namespace DesignerTaper
} // namespace DSPLib
