/*
 * Runs the listed equalisers one after another on the chain's output, each in place on the
 * previous one's result.
 */
#include "EqDrivePedal.h"

namespace DSPLib
{
EqDrivePedal::EqDrivePedal (const DrivePedalDesign& design, const EqStage* eqStages, int32_t stageCount)
    : DrivePedal (design), stages (eqStages), count (stageCount)
{
    // Slots from count upwards stay default-constructed, and the loops in this file skip them.
    for (int32_t i = 0; i < count; ++i)
        filters[size_t (i)] = KnobFilter (stages[i].filter);
}

void EqDrivePedal::designForRate (float sampleRate)
{
    for (int32_t i = 0; i < count; ++i)
        filters[size_t (i)].design (sampleRate);
}

void EqDrivePedal::applyOwnParameter (int32_t index, float value)
{
    // The search does not stop at the first match, so one knob can move several stages.
    for (int32_t i = 0; i < count; ++i)
        if (stages[i].knobParameter == index)
            filters[size_t (i)].setKnob (value, getSampleRate());
}

void EqDrivePedal::afterChain (float* y, uint32_t n)
{
    for (int32_t i = 0; i < count; ++i)
        filters[size_t (i)].process (y, n);
}

void EqDrivePedal::resetOwnFilters()
{
    for (int32_t i = 0; i < count; ++i)
        filters[size_t (i)].reset();
}
} // namespace DSPLib
