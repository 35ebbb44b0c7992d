#pragma once

#include "ReverseDelayBase.h"

namespace DSPLib
{
/** "DelayReverse": the reverse delay that returns every parameter to its default on a rate change.
    One instance per channel. */
class FxDelayReverse : public ReverseDelayBase
{
public:
    FxDelayReverse() = default;
};
} // namespace DSPLib
