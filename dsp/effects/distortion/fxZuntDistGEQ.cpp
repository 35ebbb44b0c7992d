/*
 * Routes each parameter change to the mix, the level, a band's switch or a redesign of that band,
 * whose shape follows from its position.
 */
#include "fxZuntDistGEQ.h"

#include <cmath>

namespace DSPLib
{
fxZuntDistGEQ::fxZuntDistGEQ() : BiQuadBankStage (kParameters, kNumBands)
{
    applyDefaults();
}

void fxZuntDistGEQ::applyParameter (int32_t index, float value)
{
    if (index == kMix)
    {
        setMix (value);
        return;
    }
    if (index == kLevel)
    {
        setLevel (float (std::pow (10.0, levelDb (value) / 20.0)));
        return;
    }
    // Mix and level have returned above, so from here on index is one of a band's four rows.
    const int32_t band = bandOf (index);
    if (index == switchIndex (band))
    {
        setSectionOn (band, value == 1.0f);
        return;
    }
    // Any of the three redesigns the band from all three stored values.
    const Shape shape = band == 0 ? Shape::highpass : band == kNumBands - 1 ? Shape::lowpass : Shape::peak;
    designSection (band, shape, getParameter (gainIndex (band)), getParameter (frequencyIndex (band)), getParameter (qIndex (band)));
}
} // namespace DSPLib
