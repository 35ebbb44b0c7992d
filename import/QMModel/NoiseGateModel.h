#pragma once

#include "EngineStageModel.h"

/** The bottom bar's noise gate: the engine's "zunt.noisegate" stage. */
class NoiseGateModel : public EngineStageModel
{
public:
    NoiseGateModel() : EngineStageModel ("NoiseGateModel") {}
};
