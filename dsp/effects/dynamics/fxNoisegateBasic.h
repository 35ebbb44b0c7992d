#pragma once

#include "ThreeBandGate.h"

namespace DSPLib
{
/** "LIVE.NoiseGate": the three-band gate keyed from its own input, with an attack knob for the
    opening, a release knob for the closing and a mode switch: MUTE closes every band to silence,
    REDUC only to −20 dB. One instance per channel. */
class fxNoisegateBasic : public ThreeBandGate<OnePoleBandSplit>
{
public:
    enum Parameter : int32_t
    {
        kThreshold,
        kAttack,
        kRelease,
        kMode,
        kNumParameters
    };

    static std::wstring modeText (float x) { return x > 0.5f ? L"MUTE" : L"REDUC"; }

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.01f), // kThreshold: −80 dB at 0 up to about −52 dB at 1 (the pedal gate's law)
        knob (0.7f), // kAttack: opening corners 130x + 15, 70x + 7, 20x + 2 Hz
        knob (0.7f), // kRelease: closing corner 130x + 15 Hz in every band
        knob (1.0f, wordsText (modeText)), // kMode: above 0.5 mutes, else reduces by 20 dB
    };

    fxNoisegateBasic();

protected:
    void applyParameter (int32_t index, float value) override;

private:
    double releaseHz = 0.0;
    float floorGain = 0.0f;
};
} // namespace DSPLib
