/*
 * Supplies the knob positions, tap mode and voicing names that the shared four-voicing engine runs
 * with.
 */
#include "FxDigitalReverb.h"

namespace DSPLib
{
namespace
{
    // The base keeps a reference to this, so it must outlive every instance.
    constexpr FourVoicingReverb::Twin kTwin { { 6, 5, 4, 3 }, FourVoicingReverb::TapDelays::scaledToRate };
} // namespace

FxDigitalReverb::FxDigitalReverb() : FourVoicingReverb (kParameters, kTwin)
{
    onSampleRateChanged();
    applyDefaults();
}

std::wstring FxDigitalReverb::voicingText (float value)
{
    if (value < 0.4f)
        return L"ROOM";
    if (value < 0.5f)
        return L"CHAMBER";
    if (value < 0.6f)
        return L"HALL";
    return L"PLATE";
}
} // namespace DSPLib
