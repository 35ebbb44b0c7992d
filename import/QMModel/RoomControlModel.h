#pragma once

#include "EngineStageModel.h"

/** The bottom bar's room control: the engine's "zunt.roomControlDesktop" stage. */
class RoomControlModel : public EngineStageModel
{
public:
    RoomControlModel() : EngineStageModel ("RoomControlModel") {}
};
