#pragma once

#include "framework/FxCommon.h"

namespace DSPLib
{
/** Pass-through effect behind "Dummy", "zunt.filter", "zunt.predistortion" and
    "zunt.postdistortion": 64 parameter slots that only store their value, and a process that
    copies input to output whatever the power state (no fades). */
class fxDummy : public FxCommon
{
public:
    static constexpr int32_t kNumParameters = 64;

    int32_t getNumParameters() override { return kNumParameters; }
    void process (ProcessBlock& block) override;
};
} // namespace DSPLib
