/*
 * Turns knob values into the sweep's feedback, span and rate through the PhaserLaws functions and
 * leaves the audio to the base class; an unknown index changes nothing.
 */
#include "fxMutronPhaserII.h"

#include "PhaserLaws.h"

namespace DSPLib
{
fxMutronPhaserII::fxMutronPhaserII() : SweptAllpassFx (kParameters, { false, true, true })
{
    applyDefaults();
}

void fxMutronPhaserII::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kFeedback: sweep.feedback = PhaserLaws::feedback (value); break;
        case kDepth: sweep.span = PhaserLaws::span (value); break;
        case kRate: sweep.rate = PhaserLaws::linearRate (value); break;
        default: break;
    }
}
} // namespace DSPLib
