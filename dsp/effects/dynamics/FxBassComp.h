#pragma once

#include "RackCompressor.h"

namespace DSPLib
{
/** "LIVE.BassComp": the rack compressor without meters. One instance per channel. */
class FxBassComp : public RackCompressor
{
public:
    static constexpr int32_t kNumParameters = kNumRackParameters;

    FxBassComp() : RackCompressor (kRackRows) { applyDefaults(); }
};
} // namespace DSPLib
