/*
 * Turns each knob change into a redesign of one filter section, a new level or a new mix.
 */
#include "fxZuntDistEQ.h"

#include <cmath>

namespace DSPLib
{
fxZuntDistEQ::fxZuntDistEQ() : BiQuadBankStage (kParameters, kNumBands)
{
    applyDefaults();
}

void fxZuntDistEQ::applyParameter (int32_t index, float value)
{
    const auto gainDb = float (DistEqTexts::gain18Db (value));
    if (index == kLevel)
        setLevel (float (std::pow (10.0, double (gainDb) / 20.0)));
    else if (index == kMix)
        setMix (value);
    else
    {
        // The parameter index doubles as the band index: 0 is the low shelf, 7 the high shelf, 1
        // to 6 the peaks.
        const Shape shape = index == 0 ? Shape::lowShelf : index == kNumBands - 1 ? Shape::highShelf : Shape::peak;
        designSection (index, shape, gainDb, kBandHz[index], 0.7f);
    }
}
} // namespace DSPLib
