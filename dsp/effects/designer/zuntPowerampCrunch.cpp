#include "zuntPowerampCrunch.h"

namespace DSPLib
{
zuntPowerampCrunch::zuntPowerampCrunch()
{
    initialise();
}

PowerampBase::Topology zuntPowerampCrunch::topologyFor (float x)
{
    return classTopology (x, L"Topology: CLASS A", L"Topology: CLASS AB");
}

void zuntPowerampCrunch::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kPowerTube:
            setPowerTube (powerTubeForRange (value));
            break;
        case kTopology:
            setTopology (topologyFor (value));
            break;
        case kLevel:
            setLevel (value);
            break;
        case kDriveTrade:
            setDrive (tradedDrive (value, 15.0f));
            break;
        case kOperatingPoint:
            setOperatingPoint (value);
            break;
        case kLowResonanceVoicing:
            setLowResonanceMultiplier (value > 0.5f ? 12.0f : 4.5f);
            break;
        case kLowResonanceDepth:
            setLowResonanceDepth (value);
            break;
        case kHighResonanceVoicing:
            setHighResonanceMultiplier (value > 0.5f ? 12.0f : 3.0f);
            break;
        case kHighResonanceDepth:
            setHighResonanceDepth (value);
            break;
        case kPresence:
            setPresenceActive (value > 0.5f);
            break;
        case kInputVoicing:
            setInputVoicing (value);
            break;
        default:
            break; // 11 and 12 are only stored
    }
}

std::wstring zuntPowerampCrunch::getParameterText (int32_t index)
{
    const float x = getParameter (index);
    switch (index)
    {
        case kPowerTube:
            return powerTubeForRange (x).text;
        case kTopology:
            return topologyFor (x).text;
        case kLevel:
        case kDriveTrade:
            return formatText (L"%1.1f", x * 10.0f + 1.0f);
        case kLowResonanceVoicing:
        case kHighResonanceVoicing:
            return resonanceVoicingText (x);
        case kPresence:
            return presenceText (x);
        default:
            return FxCommon::getParameterText (index);
    }
}
} // namespace DSPLib
