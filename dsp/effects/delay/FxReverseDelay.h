#pragma once

#include "ReverseDelayBase.h"

namespace DSPLib
{
/** "LIVE.ReverseDelay": the reverse delay that keeps the user's values across a rate change. One
    instance per channel. */
class FxReverseDelay : public ReverseDelayBase
{
public:
    FxReverseDelay() = default;
};
} // namespace DSPLib
