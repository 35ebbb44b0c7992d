#include "zuntPowerampMetal.h"

namespace DSPLib
{
zuntPowerampMetal::zuntPowerampMetal()
{
    setLowResonanceMultiplier (9.0f);
    setHighResonanceMultiplier (6.0f);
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
            setDrive ({ 0.0f, powerDriveDb (value), 0.0f });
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
            setLowResonanceDepth (value);
            break;
        case kHighResonanceDepth:
            setHighResonanceDepth (value);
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
            return resonanceVoicingText (x);
        default:
            return FxCommon::getParameterText (index);
    }
}
} // namespace DSPLib
