#include "zuntPowerampMetal.h"

namespace DSPLib
{
namespace
{
    constexpr float kLowMultiplier = 9.0f;
    constexpr float kHighMultiplier = 6.0f;
} // namespace

zuntPowerampMetal::zuntPowerampMetal()
{
    initialise();
}

PowerampBase::Topology zuntPowerampMetal::topologyFor (float x)
{
    return classTopology (x, L"Topology: Class A", L"Topology: Class AB");
}

void zuntPowerampMetal::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kTopology:
            setTopology (topologyFor (value));
            break;
        case kPhaseInverterTube:
            selectPhaseInverterTube (value);
            break;
        case kPowerTube:
            setPowerTube (powerTubeForExactValue (value));
            break;
        case kLevel:
            setLevel (value);
            break;
        case kPowerDrive:
            // The tube outputs carry only the tube terms.
            setDrive ({ 0.0f, value * 18.0f - 9.0f, 0.0f });
            break;
        case kOperatingPoint:
            setOperatingPoint (value);
            break;
        case kPresence:
            setPresenceActive (value < 0.5f);
            break;
        case kInputVoicing:
            setInputVoicing (value);
            break;
        case kLowResonanceDepth:
            setLowResonanceDb (value * kLowMultiplier);
            break;
        case kHighResonanceDepth:
            setHighResonanceDb (value * kHighMultiplier);
            break;
        default:
            break; // 8 is only stored
    }
}

std::wstring zuntPowerampMetal::getParameterText (int32_t index)
{
    const float x = getParameter (index);
    switch (index)
    {
        case kTopology:
            return topologyFor (x).text;
        case kPhaseInverterTube: // reports the power-tube names
        case kPowerTube:
            return powerTubeForExactValue (x).text;
        case kPresence:
            return threeWayText (x, L"Resonate: Push", L"Resonate: Normal");
        default:
            return FxCommon::getParameterText (index);
    }
}
} // namespace DSPLib
