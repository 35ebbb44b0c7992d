#pragma once

#include "NoiseFilterBase.h"

namespace DSPLib
{
/** "LIVE.NoiseFilter": a hiss low-pass from 5000 Hz down to 1500 Hz. */
class FxNoiseFilterBasic : public NoiseFilterBase
{
public:
    static constexpr NoiseFilterRange kRange { 3500.0f, 1500.0f };
    FxNoiseFilterBasic() : NoiseFilterBase (kRange) {}
};
} // namespace DSPLib
