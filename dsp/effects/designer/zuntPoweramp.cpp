#include "zuntPoweramp.h"

#include "DesignerTaper.h"

namespace DSPLib
{
namespace
{
    const PowerampBase::Topology kTopologies[] {
        // text, PI, PT, L, two tubes
        { L"Topology: Single Ended", -3.0f, 14.0f, 0.8f, false },
        { L"Topology: Split Load", -5.0f, 12.0f, 1.0f, false },
        { L"Topology: Push Pull", -3.0f, 14.0f, 0.4f, true },
        { L"Topology: Solid State", 1.0f, 1.0f, 1.0f, true },
    };

    /** The phase-inverter drive and the power-tube trim share one law. */
    float trimLaw (float x) { return x * 12.0f - 6.0f; }
} // namespace

zuntPoweramp::zuntPoweramp()
{
    initialise();
}

const PowerampBase::Topology& zuntPoweramp::topologyFor (float x)
{
    return kTopologies[DesignerTaper::switchPosition (x, { 0.3, 0.5, 0.7 })];
}

void zuntPoweramp::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kTopology:
            setTopology (topologyFor (value));
            break;
        case kTaperType:
            // Shapes the level from its next setting on (index 2 follows when all are applied).
            setLevelTaperType (double (value) < 0.6 ? 6 : 3);
            break;
        case kLevel:
            setLevel (value);
            break;
        case kPhaseInverterTube:
            selectPhaseInverterTube (value);
            break;
        case kPowerTube:
            setPowerTube (powerTubeForExactValue (value));
            break;
        case kPowerDrive:
            powerDriveTermDb = powerDriveDb (value);
            applyDrive();
            break;
        case kPhaseInverterDrive:
            phaseInverterDriveDb = trimLaw (value);
            applyDrive();
            break;
        case kPowerTubeTrim:
            powerTubeTrimDb = trimLaw (value);
            applyDrive();
            break;
        case kOperatingPoint:
            setOperatingPoint (value);
            break;
        case kPresence:
            setPresenceActive (value < 0.5f);
            break;
        case kResonanceVoicing:
        {
            const bool push = value > 0.5f;
            setLowResonanceMultiplier (push ? 9.0f : 6.0f);
            setHighResonanceMultiplier (push ? 6.0f : 2.0f);
            break;
        }
        case kInputVoicing:
            setInputVoicing (value);
            break;
        case kResonanceDepth:
            setLowResonanceDepth (value);
            setHighResonanceDepth (value);
            break;
        default:
            break; // 8 and 9 are only stored
    }
}

void zuntPoweramp::applyDrive()
{
    setDrive ({ phaseInverterDriveDb, powerTubeTrimDb + powerDriveTermDb, 0.0f });
}

std::wstring zuntPoweramp::getParameterText (int32_t index)
{
    const float x = getParameter (index);
    switch (index)
    {
        case kTopology:
            return topologyFor (x).text;
        case kPhaseInverterTube: // reports the power-tube names
        case kPowerTube:
            return powerTubeForExactValue (x).text;
        case kPhaseInverterDrive:
        case kPowerTubeTrim:
            return formatText (L"%1.1fdB", trimLaw (x));
        case kPresence:
            return threeWayText (x, L"Presence: Modern", L"Presence: Vintage");
        case kResonanceVoicing:
            return resonanceVoicingText (x);
        default:
            return FxCommon::getParameterText (index);
    }
}
} // namespace DSPLib
