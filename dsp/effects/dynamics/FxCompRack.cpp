/*
 * Hands the rack compressor's levels to a panel as single floats, chosen by meter id and clamped
 * to each meter's scale, and names the meter that a source knob value selects.
 */
#include "FxCompRack.h"

#include <algorithm>
#include <cstring>

namespace DSPLib
{
std::wstring FxCompRack::meterText (float x)
{
    return x < 0.05f ? L"Preamp" : (x < 0.15f ? L"GR" : L"Output");
}

bool FxCompRack::readData (int32_t id, void* destination, int32_t size)
{
    // A refused request leaves the destination unwritten.
    if (destination == nullptr || size < int32_t (sizeof (float)) || id < 0 || id >= kNumMeters)
        return false;
    float value = 0.0f;
    switch (id)
    {
        case kInputMeter: value = std::clamp (getInputLevelDb(), -20.0f, 3.0f); break;
        // A gain of minus infinity reads as -100.
        case kGainMeter: value = std::clamp (getGainDb(), -100.0f, 0.0f); break;
        default: value = std::clamp (getOutputLevelDb(), -20.0f, 3.0f); break;
    }
    // A byte copy puts no alignment demand on the destination.
    std::memcpy (destination, &value, sizeof (float));
    return true;
}

int32_t FxCompRack::readDataSize (int32_t id) { return id >= 0 && id < kNumMeters ? int32_t (sizeof (float)) : 0; }
} // namespace DSPLib
