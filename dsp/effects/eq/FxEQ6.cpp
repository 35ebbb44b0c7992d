/*
 * Hands the base six peaks, with the band span serving the level too.
 */
#include "FxEQ6.h"

namespace DSPLib
{
FxEQ6::FxEQ6() : GraphicEq (kParameters, kBands, kBandSpanDb)
{
    applyDefaults();
}
} // namespace DSPLib
