#pragma once

#include "FxMuTron.h"

namespace DSPLib
{
/** "LIVE.MuTronIII": the same envelope filter with its range switch reversed (the wide range above
    0.5, so exactly 0.5 reads "HIGH" and takes the narrow range) and the wide range by default. */
class FxMuTronIII : public FxMuTron
{
public:
    static constexpr std::array<ParameterSpec, kNumParameters> kParameters = parametersWithRange (0.6f);

    FxMuTronIII() : FxMuTron (kParameters, true) {}
};
} // namespace DSPLib
