#pragma once

#include "TremulatorTremolo.h"

namespace DSPLib
{
/** "Tremolator": the tempo-following tremolo whose free rate runs 0.5 to 6 Hz on the knob taper and
    whose synced rate prints its own trace line. */
class FxTremoloTremulator : public TremulatorTremolo
{
public:
    FxTremoloTremulator();

    /** Any thread: Hz for a free rate value. */
    static float freeRate (float value);
};
} // namespace DSPLib
