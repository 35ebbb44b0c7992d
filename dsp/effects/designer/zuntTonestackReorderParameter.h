#pragma once

#include "framework/DecoratorFx.h"

#include <atomic>
#include <cstdint>

namespace DSPLib
{
/** "zunt.tonestack": owns one zuntTonestack and shows the outside only the parameters that the
    current model uses. Outer parameter 0 is the model; outer 1 .. N map to inner parameters
    through the model's row (the three knobs for the tone stacks, a choice of band gains and
    frequencies for the EQ models), so getNumParameters follows the model. Every other operation,
    the channel mode (1) included, is the inner block's.

    The rows follow the model the inner block runs: the value it stored, read with the inner
    block's own rounding (zuntTonestack::modelOf); a value that names no model keeps the rows.

    Outer indexes outside 0 .. N are ignored by setParameter and read as 0, so a stray index never
    reaches a parameter the model does not show. Any thread, lock-free: the current row is one
    atomic index, changed by setParameter (0, ...). */
class zuntTonestackReorderParameter : public DecoratorFx
{
public:
    /** Most parameters a model shows after the model itself. */
    static constexpr int32_t kMaxShown = 6;

    zuntTonestackReorderParameter();

    int32_t getNumParameters() override;
    /** Any thread, lock-free. Index 0 also selects the row of the model the inner block stored. */
    void setParameter (int32_t index, float value) override;
    float getParameter (int32_t index) override;
    std::wstring getParameterText (int32_t index) override;

    /** Not while either processes: the inner block's whole state and the rows shown. */
    void copyStateFrom (IFxCommon& source) override;

    /** The inner parameter that an outer index addresses under the current model, or −1. */
    int32_t innerIndexOf (int32_t outerIndex) const;

private:
    std::atomic<int32_t> row { 0 };
};
} // namespace DSPLib
