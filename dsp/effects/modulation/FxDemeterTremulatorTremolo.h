#pragma once

#include "TremulatorTremolo.h"

namespace DSPLib
{
/** "LIVE.Tremulator": the tempo-following tremolo with a linear free rate of 0.1 to 5 Hz; its synced
    rate prints no line of its own. */
class FxDemeterTremulatorTremolo : public TremulatorTremolo
{
public:
    FxDemeterTremulatorTremolo();

    /** Any thread: Hz for a free rate value. */
    static float freeRate (float value);
};
} // namespace DSPLib
