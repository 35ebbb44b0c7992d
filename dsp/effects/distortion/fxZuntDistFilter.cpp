/*
 * Feeds a four-band peak EQ from pairs of knobs and shows the frequency knobs in Hz through the
 * same mapping the filters are designed with.
 */
#include "fxZuntDistFilter.h"

#include "framework/FormatText.h"

#include <cmath>

namespace DSPLib
{
fxZuntDistFilter::fxZuntDistFilter() : BiQuadBankStage (kParameters, kNumBands)
{
    applyDefaults();
}

std::wstring fxZuntDistFilter::getParameterText (int32_t index)
{
    // Even indices below kLevel are frequencies and half the index is the band: index 4 at 0.5
    // gives band 2, 1200 × 0.5 + 800 = 1400 Hz.
    if (index >= kBand1Frequency && index < kLevel && index % 2 == 0)
        return formatText (L"%1.0fHz", double (bandFrequency (index / 2, getParameter (index))));
    return BiQuadBankStage::getParameterText (index);
}

void fxZuntDistFilter::applyParameter (int32_t index, float value)
{
    if (index == kLevel)
    {
        setLevel (float (std::pow (10.0, DistEqTexts::gain18Db (value) / 20.0)));
        return;
    }
    if (index == kMix)
    {
        setMix (value);
        return;
    }
    // Either knob of a pair redesigns its band from both stored values.
    const int32_t band = index / 2;
    const float frequency = bandFrequency (band, getParameter (2 * band));
    const auto gainDb = float (DistEqTexts::gain12Db (getParameter (2 * band + 1)));
    designSection (band, Shape::peak, gainDb, frequency, 0.7f);
}
} // namespace DSPLib
