/*
 * Turns knob values into the rate, span and feedback of the inherited sweep, whose rescaling is
 * switched off before the defaults are applied.
 */
#include "FxPhaser.h"

#include "PhaserLaws.h"

namespace DSPLib
{
FxPhaser::FxPhaser() : SweptAllpassFx (kParameters, { false, false, false })
{
    sweep.rescaleFrom44100 = false;
    applyDefaults();
}

void FxPhaser::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kFeedback: sweep.feedback = PhaserLaws::feedback (value); break;
        case kRate: sweep.rate = PhaserLaws::linearRate (value); break;
        case kDepth: sweep.span = PhaserLaws::span (value); break;
        default: break;
    }
}
} // namespace DSPLib
