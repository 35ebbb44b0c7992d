#include "zuntPowerampCrunch.h"

namespace DSPLib
{
namespace
{
    float lowMultiplierFor (float voicing) { return voicing > 0.5f ? 12.0f : 4.5f; }
    float highMultiplierFor (float voicing) { return voicing > 0.5f ? 12.0f : 3.0f; }
} // namespace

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
            setDrive ({ 0.0f, (1.0f - value) * 9.0f - 6.0f, value * 15.0f - 3.5f });
            break;
        case kOperatingPoint:
            setOperatingPoint (value);
            break;
        case kLowResonanceVoicing:
            lowMultiplier = lowMultiplierFor (value);
            setLowResonanceDb (getParameter (kLowResonanceDepth) * lowMultiplier);
            break;
        case kLowResonanceDepth:
            setLowResonanceDb (value * lowMultiplier);
            break;
        case kHighResonanceVoicing:
            highMultiplier = highMultiplierFor (value);
            setHighResonanceDb (getParameter (kHighResonanceDepth) * highMultiplier);
            break;
        case kHighResonanceDepth:
            setHighResonanceDb (value * highMultiplier);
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
            return threeWayText (x, L"Resonate: Push", L"Resonate: Normal");
        case kPresence:
            return x < 0.5f ? L"Presence: Modern" : L"Presence: Vintage";
        default:
            return FxCommon::getParameterText (index);
    }
}
} // namespace DSPLib
