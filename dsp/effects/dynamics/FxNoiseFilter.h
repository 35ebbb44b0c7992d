#pragma once

#include "NoiseFilterBase.h"

namespace DSPLib
{
/** "NoiseFilter": a hiss low-pass from 5000 Hz down to 700 Hz. */
class FxNoiseFilter : public NoiseFilterBase
{
public:
    static constexpr NoiseFilterRange kRange { 4300.0f, 700.0f };
    FxNoiseFilter() : NoiseFilterBase (kRange) {}
};
} // namespace DSPLib
