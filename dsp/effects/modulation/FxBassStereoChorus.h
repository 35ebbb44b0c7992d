#pragma once

#include "FxStereoChorusRack.h"

namespace DSPLib
{
/** "LIVE.BassStereoChorus": the stereo chorus rack under the name the bass rack knows it by. */
class FxBassStereoChorus : public FxStereoChorusRack
{
};
} // namespace DSPLib
