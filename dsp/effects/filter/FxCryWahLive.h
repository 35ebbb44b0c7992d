#pragma once

#include "PedalWah.h"

namespace DSPLib
{
/** "LIVE.CryWah": the pedal wah; every write re-applies the pedal's targets. */
class FxCryWahLive : public PedalWah
{
public:
    FxCryWahLive() : PedalWah (true) {}
};
} // namespace DSPLib
