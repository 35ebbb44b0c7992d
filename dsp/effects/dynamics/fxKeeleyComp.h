#pragma once

#include "LogLawCompressor.h"
#include "framework/KnobTaper.h"

namespace DSPLib
{
/** "LIVE.KeeleyComp": an input gain the detector sees, ratio 5, 250 ms release, a gliding -9 to
    +27 dB make-up and a level taper after it. */
class fxKeeleyComp : public LogLawCompressor
{
public:
    enum Parameter : int32_t
    {
        kSustain,
        kLevel,
        kAttack,
        kInput,
        kNumParameters
    };
    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.6f), // kSustain
        knob (0.7f), // kLevel
        knob (0.4f), // kAttack
        knob (0.5f), // kInput: -12 to +12 dB
    };

    fxKeeleyComp();

protected:
    void applyParameter (int32_t index, float value) override;
    void runStages (const float* in, float* out, uint32_t n) override;
    void clearStages() override { levelTaper.current = levelTaper.target; }

private:
    KnobTaper levelTaper;
    float inputGain = 1.0f;
};
} // namespace DSPLib
