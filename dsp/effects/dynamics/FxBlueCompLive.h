#pragma once

#include "BlueCompKnobs.h"
#include "LogLawCompressor.h"

namespace DSPLib
{
/** "LIVE.BlueComp": ratio 5, 250 ms release, a gliding -9 to +21 dB make-up, then the tone shelf. */
class FxBlueCompLive : public LogLawCompressor, public BlueCompKnobs
{
public:
    FxBlueCompLive();

protected:
    void applyParameter (int32_t index, float value) override;
    void runStages (const float* in, float* out, uint32_t n) override;
    void clearStages() override { toneShelf.reset(); }

private:
    FiltBiQuad toneShelf;
};
} // namespace DSPLib
