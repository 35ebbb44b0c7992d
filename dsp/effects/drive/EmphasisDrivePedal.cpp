/*
 * Puts two fixed biquads, high-pass first and shelf second, ahead of the clipper through the
 * base's hooks, redesigning both at a rate change and clearing both on reset.
 */
#include "EmphasisDrivePedal.h"

namespace DSPLib
{
EmphasisDrivePedal::EmphasisDrivePedal (const DrivePedalDesign& design, const KnobFilterDesign& highpass,
                                        const KnobFilterDesign& cut)
    : DrivePedal (design), inputHighpass (highpass), preShelf (cut)
{
}

void EmphasisDrivePedal::designForRate (float sampleRate)
{
    inputHighpass.design (sampleRate);
    preShelf.design (sampleRate);
}

void EmphasisDrivePedal::beforeClipper (float* y, uint32_t n)
{
    inputHighpass.process (y, n);
    preShelf.process (y, n);
}

void EmphasisDrivePedal::resetOwnFilters()
{
    inputHighpass.reset();
    preShelf.reset();
}
} // namespace DSPLib
