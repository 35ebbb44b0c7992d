#pragma once

#include "DrivePedal.h"
#include "KnobFilter.h"

#include <array>

namespace DSPLib
{
/** One equaliser after the chain and the parameter whose knob sets its gain (-1: fixed). */
struct EqStage
{
    KnobFilterDesign filter;
    int32_t knobParameter = -1;
};

/** A drive pedal that ends its chain in a row of biquad equalisers, run in the order listed, some
    set by knobs, some fixed. */
class EqDrivePedal : public DrivePedal
{
public:
    static constexpr int32_t kMaxStages = 4;

protected:
    /** design and stages must outlive the object (static data). */
    template <size_t N>
    EqDrivePedal (const DrivePedalDesign& design, const EqStage (&stages)[N]) : EqDrivePedal (design, stages, int32_t (N))
    {
        static_assert (N <= size_t (kMaxStages), "too many equaliser stages");
    }

    void designForRate (float sampleRate) override;
    /** Sets every stage whose knob this parameter is. */
    void applyOwnParameter (int32_t index, float value) override;
    void afterChain (float* y, uint32_t n) override;
    void resetOwnFilters() override;

    KnobFilter& getStage (int32_t i) { return filters[size_t (i)]; }

private:
    EqDrivePedal (const DrivePedalDesign& design, const EqStage* stages, int32_t count);

    const EqStage* stages;
    const int32_t count;
    std::array<KnobFilter, kMaxStages> filters;
};
} // namespace DSPLib
