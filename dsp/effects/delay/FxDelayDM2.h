#pragma once

#include "ShortAnalogDelay.h"

namespace DSPLib
{
/** "VintageDelay": a short analog delay of 20 to 300 ms (or a note value) with flutter and the
    vintage voicing; the feedback reaches 0.85. Every setParameter call writes a trace line. */
class FxDelayDM2 : public ShortAnalogDelay
{
public:
    static const VintageVoice kVoice;

    FxDelayDM2();
};
} // namespace DSPLib
