#pragma once

#include "ShelvedLogLawCompressor.h"

namespace DSPLib
{
/** "LIVE.Compressor": parallel compression. The compressed path (ratio 4, 250 ms release) goes
    through the tone shelf and is mixed with the dry input, then the level gain acts on both. */
class FxComp : public ShelvedLogLawCompressor
{
public:
    enum Parameter : int32_t
    {
        kMix,
        kAttack,
        kLevel,
        kTone,
        kSustain,
        kNumParameters
    };
    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.7f), // kMix
        knob (0.4f), // kAttack
        knob (0.6f), // kLevel: -12 to +12 dB
        knob (0.48f), // kTone
        knob (0.6f), // kSustain
    };

    FxComp();

protected:
    void applyParameter (int32_t index, float value) override;
    /** Audio thread: the shelved law, then the dry mix and the level. */
    void runStages (const float* in, float* out, uint32_t n) override;

private:
    float mix = 0.0f;
    float level = 1.0f;
};
} // namespace DSPLib
