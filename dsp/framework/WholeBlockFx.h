#pragma once

#include "FxCommon.h"

namespace DSPLib
{
/** Base of the effects that take the whole block at once (channel mode 2): they read and write
    the channels the block carries themselves, inside the power fade. */
class WholeBlockFx : public FxCommon
{
public:
    using FxCommon::FxCommon;

    void getChannelMode (int32_t* mode) final
    {
        if (mode != nullptr)
            *mode = 2;
    }

    void process (ProcessBlock& block) final
    {
        processBlockWithPower (block, [this] (const ProcessBlock& part) { processWholeBlock (part); });
    }

protected:
    /** Audio thread: the DSP of one block, every channel it carries. */
    virtual void processWholeBlock (const ProcessBlock& block) = 0;
};
} // namespace DSPLib
