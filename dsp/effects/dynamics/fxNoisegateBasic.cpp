/*
 * Maps four knobs onto the base gate. Release and mode meet in one setClosing call, so the last
 * value of each is kept and passed along whenever the other moves.
 */
#include "fxNoisegateBasic.h"

namespace DSPLib
{
namespace
{
    /** −20 dB: what REDUC leaves of a closed band. */
    constexpr float kReducedFloor = 0.1f;
} // namespace

fxNoisegateBasic::fxNoisegateBasic() : ThreeBandGate (kParameters, Key::input) { applyDefaults(); }

void fxNoisegateBasic::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kThreshold: setThreshold (pedalThreshold (value)); break;
        case kAttack: setOpenSpeed (value); break;
        case kRelease:
            // The default 0.7 gives 130 × 0.7 + 15 = 106 Hz.
            releaseHz = 130.0 * double (value) + 15.0;
            setClosing (releaseHz, floorGain);
            break;
        case kMode:
            floorGain = value > 0.5f ? 0.0f : kReducedFloor;
            setClosing (releaseHz, floorGain);
            break;
        default: break;
    }
}
} // namespace DSPLib
