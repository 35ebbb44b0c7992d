#include "FxDelayDM2.h"

namespace DSPLib
{
FxDelayDM2::FxDelayDM2() : VintageMonoDelay (kParameters, kVoice)
{
    traceSetParameter ("FxDelayDM2::setParameter, idx:%d, value:%f\n");
}
} // namespace DSPLib
