#pragma once

#include "LogLawCompressor.h"
#include "framework/KnobTaper.h"

namespace DSPLib
{
/** "LA2AComp": a simple leveler on the decibel law: compress (2.5:1) or limit (8:1), 10 ms attack,
    80 ms release, a fixed +6 dB and a gain taper. (The fuller leveling amplifier is another class.) */
class FxLA2AComp : public LogLawCompressor
{
public:
    enum Parameter : int32_t
    {
        kMode,
        kGain,
        kPeakReduction,
        kNumParameters
    };
    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.0f), // kMode: limit above 0.5
        knob (0.75f), // kGain
        knob (0.4f), // kPeakReduction: 0 to -20 dB threshold
    };

    FxLA2AComp();

protected:
    void applyParameter (int32_t index, float value) override;
    void runStages (const float* in, float* out, uint32_t n) override;
    void clearStages() override { gainTaper.current = gainTaper.target; }

private:
    KnobTaper gainTaper;
};
} // namespace DSPLib
