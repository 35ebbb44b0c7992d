/*
 * Describes the octave fuzz for FuzzPedal; the explicit -12 dB sets a deeper shelf bottom than the
 * -9 dB of fxRMOctaviaClassic.
 */
#include "fxZvexFuzzFactory.h"

namespace DSPLib
{
namespace
{
    constexpr FuzzPedalDesign kDesign { fxZvexFuzzFactory::kParameters, fxZvexFuzzFactory::kRoles,
                                        FuzzShaper::asymmetricFuzz, 20.0f, 60.0f, 3000.0f, 0.0f, 0.3f,
                                        ToneShelf::highBeforeVolume, -12.0f, true };
} // namespace

fxZvexFuzzFactory::fxZvexFuzzFactory() : FuzzPedal (kDesign) {}
} // namespace DSPLib
