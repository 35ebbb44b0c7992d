/*
 * Sets a swept allpass phaser from two knobs, depth and rate, with the feedback fixed at
 * construction.
 */
#include "FxOrangePhaser.h"

#include "PhaserLaws.h"

#include "framework/KnobTaper.h"

namespace DSPLib
{
FxOrangePhaser::FxOrangePhaser() : SweptAllpassFx (kParameters, { true, true, true })
{
    sweep.feedback = 0.6f;
    applyDefaults();
}

void FxOrangePhaser::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        // The span is always negative: a taper output of 0.4 gives -0.2.
        case kDepth: sweep.span = float (-0.1 - 0.25 * double (float (KnobTaper::type4Law (double (value))))); break;
        case kRate: sweep.rate = PhaserLaws::linearRate (value); break;
        default: break;
    }
}
} // namespace DSPLib
