#include "fxZuntDistGEQ.h"

#include "framework/FormatText.h"

#include <cmath>

namespace DSPLib
{
namespace
{
    double levelDb (float v) { return double (v) * 12.0 - 6.0; }
} // namespace

fxZuntDistGEQ::fxZuntDistGEQ() : BiQuadBankStage (kParameters, kNumBands)
{
    applyDefaults();
}

std::wstring fxZuntDistGEQ::levelText (float v)
{
    return formatText (L"%1.1fdB", levelDb (v));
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
    const int32_t band = (index - kFirstBandParameter) / 4;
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
