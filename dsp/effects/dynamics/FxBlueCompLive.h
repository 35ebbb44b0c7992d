#pragma once

#include "BlueCompKnobs.h"
#include "ShelvedLogLawCompressor.h"

namespace DSPLib
{
/** "LIVE.BlueComp": ratio 5, 250 ms release, a gliding -9 to +21 dB make-up, then the tone shelf. */
class FxBlueCompLive : public ShelvedLogLawCompressor, public BlueCompKnobs
{
public:
    FxBlueCompLive();

protected:
    void applyParameter (int32_t index, float value) override;
};
} // namespace DSPLib
