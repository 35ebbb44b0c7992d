#include "FxDelayDM3.h"

namespace DSPLib
{
FxDelayDM3::FxDelayDM3() : VintageMonoDelay (kParameters, kVoice) {}
} // namespace DSPLib
