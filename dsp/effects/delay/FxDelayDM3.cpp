/*
 * Picks the voice; the rest is inherited from ShortAnalogDelay.
 */
#include "FxDelayDM3.h"

namespace DSPLib
{
FxDelayDM3::FxDelayDM3() : ShortAnalogDelay (kVoice) {}
} // namespace DSPLib
