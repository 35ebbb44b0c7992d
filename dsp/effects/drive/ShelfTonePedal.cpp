/*
 * Sends the tone knob to a shelf behind the drive chain; the constructor only stores the shelf's
 * design, and coefficients come when a tone value is applied.
 */
#include "ShelfTonePedal.h"

namespace DSPLib
{
ShelfTonePedal::ShelfTonePedal (const DrivePedalDesign& design, const KnobFilterDesign& shelf)
    : DrivePedal (design), toneShelf (shelf)
{
}

void ShelfTonePedal::applyOwnParameter (int32_t index, float value)
{
    if (index == kTone)
        toneShelf.setKnob (value, getSampleRate());
}
} // namespace DSPLib
