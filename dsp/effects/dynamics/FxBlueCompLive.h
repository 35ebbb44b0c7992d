#pragma once

#include "LogLawCompressor.h"

namespace DSPLib
{
/** "LIVE.BlueComp": ratio 5, 250 ms release, a gliding -9 to +21 dB make-up, then the tone shelf. */
class FxBlueCompLive : public LogLawCompressor
{
public:
    enum Parameter : int32_t
    {
        kLevel,
        kTone,
        kAttack,
        kSustain,
        kNumParameters
    };
    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.6f), // kLevel
        knob (0.48f), // kTone
        knob (0.4f), // kAttack
        knob (0.6f), // kSustain
    };

    FxBlueCompLive();

protected:
    void applyParameter (int32_t index, float value) override;
    void runStages (const float* in, float* out, uint32_t n) override;
    void clearStages() override { toneShelf.reset(); }

private:
    FiltBiQuad toneShelf;
};
} // namespace DSPLib
