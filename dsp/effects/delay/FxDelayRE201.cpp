/*
 * Hands its own parameter table and voice to the shared base.
 */
#include "FxDelayRE201.h"

namespace DSPLib
{
FxDelayRE201::FxDelayRE201() : VintageMonoDelay (kParameters, kVoice) {}
} // namespace DSPLib
