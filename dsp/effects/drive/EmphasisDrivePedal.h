#pragma once

#include "DrivePedal.h"
#include "KnobFilter.h"

namespace DSPLib
{
/** A drive pedal that shapes what reaches its clipper with a biquad high-pass and a low shelf cut
    (in place of the chain's one-pole high-pass), so the clipper works on the upper mids. Derived
    pedals restore or shape the result after the chain. */
class EmphasisDrivePedal : public DrivePedal
{
protected:
    /** All three must outlive the object (static data). */
    EmphasisDrivePedal (const DrivePedalDesign& design, const KnobFilterDesign& highpass, const KnobFilterDesign& cut);

    void designForRate (float sampleRate) override;
    void beforeClipper (float* y, uint32_t n) override;
    void resetOwnFilters() override;

private:
    KnobFilter inputHighpass;
    KnobFilter preShelf;
};
} // namespace DSPLib
