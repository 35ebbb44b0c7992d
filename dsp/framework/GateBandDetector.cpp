#include "GateBandDetector.h"

#include "DspConstants.h"

#include <cmath>
#include <cstdint>

namespace DSPLib
{
void GateBandDetector::setCornerFrequency (double hz, float sampleRate)
{
    const auto rate = static_cast<int32_t> (sampleRate);
    coefficient = rate > 0 ? float (1.0 - std::exp (-double (kTwoPiFloat) * hz / double (rate))) : 1.0f;
}
} // namespace DSPLib
