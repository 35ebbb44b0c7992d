/*
 * Hands the base four bands and a level span of 0.
 */
#include "FxEQ4.h"

namespace DSPLib
{
FxEQ4::FxEQ4() : GraphicEq (kParameters, kBands, 0.0f)
{
    applyDefaults();
}
} // namespace DSPLib
