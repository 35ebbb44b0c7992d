#include "zuntPowerampGlassy.h"

#include "DesignerTaper.h"

namespace DSPLib
{
namespace
{
    // No phase-inverter term: its input gain stays 1. Between 0.6 and 0.7 the stage already runs
    // two tubes while it still reads (and is staged) as split load.
    const PowerampBase::Topology kTopologies[] {
        // text, PI, PT, L, two tubes
        { L"Topology: Single Ended", 0.0f, 14.0f, 0.8f, false },
        { L"Topology: Split Load", 0.0f, 12.0f, 1.0f, false },
        { L"Topology: Split Load", 0.0f, 12.0f, 1.0f, true },
        { L"Topology: Push Pull", 0.0f, 14.0f, 0.4f, true },
    };
} // namespace

zuntPowerampGlassy::zuntPowerampGlassy()
{
    setLowResonanceMultiplier (9.0f);
    setHighResonanceMultiplier (3.0f);
    initialise();
}

const PowerampBase::Topology& zuntPowerampGlassy::topologyFor (float x)
{
    return kTopologies[DesignerTaper::switchPosition (x, { 0.3, 0.6, 0.7 })];
}

void zuntPowerampGlassy::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kPowerTube:
            setPowerTube (powerTubeForExactValue (value));
            break;
        case kTopology:
            setTopology (topologyFor (value));
            break;
        case kLevel:
            setLevel (value);
            break;
        case kDriveTrade:
            setDrive (tradedDrive (value, 12.0f));
            break;
        case kOperatingPoint:
            setOperatingPoint (value);
            break;
        case kInputVoicing:
            setInputVoicing (value);
            break;
        case kPresence:
            setPresenceActive (value > 0.5f);
            break;
        case kResonanceDepth:
            setLowResonanceDepth (value);
            setHighResonanceDepth (value);
            break;
        default:
            break; // 4 and 9 are only stored
    }
}

std::wstring zuntPowerampGlassy::getParameterText (int32_t index)
{
    const float x = getParameter (index);
    switch (index)
    {
        case kPowerTube:
            return powerTubeForExactValue (x).text;
        case kTopology:
            return topologyFor (x).text;
        case kPresence:
            return presenceText (x);
        default:
            return FxCommon::getParameterText (index);
    }
}
} // namespace DSPLib
