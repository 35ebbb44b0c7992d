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
    /** Every slot stores any finite value. */
    static constexpr auto kParameters = uniformTable<kNumParameters> (storedOnly());

    fxDummy() : FxCommon (kParameters) { applyDefaults(); }

    /** Audio thread: the copy, and the control writes taken so nothing piles up. */
    void process (ProcessBlock& block) override;

};
} // namespace DSPLib
