#pragma once

#include "fxOverdrivePro.h"

namespace DSPLib
{
/** "LIVE.BassOverdrive": the professional overdrive under a second name, sample for sample. */
class fxBassOverdrive : public fxOverdrivePro
{
public:
    fxBassOverdrive() = default;
};
} // namespace DSPLib
