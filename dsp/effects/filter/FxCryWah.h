#pragma once

#include "PedalWah.h"

namespace DSPLib
{
/** "CryWah": the pedal wah; a write of the value it holds changes nothing. */
class FxCryWah : public PedalWah
{
public:
    FxCryWah() : PedalWah (false) {}
};
} // namespace DSPLib
