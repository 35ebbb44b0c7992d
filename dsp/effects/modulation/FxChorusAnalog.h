#pragma once

#include "SweptDelayFx.h"

#include "framework/FiltOnePole.h"

#include <array>

namespace DSPLib
{
/** "ChorusAnalog": one line per channel, a 2.1 ms centre swept by up to 2 ms (4.41 to 180.81
    samples at 44.1 kHz), channel 1 in anti-phase, the delayed signal added at the effect level,
    and a one-pole tone low-pass (500 to 8500 Hz) on each channel's whole output. Stereo. */
class FxChorusAnalog : public SweptDelayFx
{
public:
    enum Parameter : int32_t
    {
        kLevel,
        kRate,
        kDepth,
        kTone,
        kNumParameters
    };

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.5f), // kLevel
        knob (0.2f), // kRate: 0.9666 Hz
        knob (0.7f), // kDepth
        knob (0.8f), // kTone: 6900 Hz
    };

    FxChorusAnalog();

protected:
    /** Audio thread (or not processing). */
    void applyParameter (int32_t index, float value) override;
    void backStage (int32_t channel, float* out, int32_t n) override;
    void clearOwnStates() override;
    void redesign() override;

private:
    std::array<FiltOnePole, 2> tone;
};
} // namespace DSPLib
