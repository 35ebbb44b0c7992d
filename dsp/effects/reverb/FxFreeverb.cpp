/*
 * Sets up the shared four-voicing engine with its own knob positions, tap mode and voicing names.
 */
#include "FxFreeverb.h"

namespace DSPLib
{
namespace
{
    // In Voicing order: 0.6 becomes 6 and loads chamber, while 5 matches nothing.
    constexpr FourVoicingReverb::Twin kTwin { { 3, 4, 6, 7 }, FourVoicingReverb::TapDelays::fixed };
} // namespace

FxFreeverb::FxFreeverb() : FourVoicingReverb (kParameters, kTwin)
{
    onSampleRateChanged();
    applyDefaults();
}

std::wstring FxFreeverb::voicingText (float value)
{
    if (value < 0.31f)
        return L"PLATE";
    if (value < 0.41f)
        return L"HALL";
    if (value < 0.61f)
        return L"CHAM";
    return L"ROOM";
}
} // namespace DSPLib
