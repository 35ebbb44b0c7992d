/*
 * Translates the speed, feedback and depth knobs into the sweep settings of the shared vibe.
 */
#include "FxMicroVibe.h"

#include "PhaserLaws.h"

namespace DSPLib
{
FxMicroVibe::FxMicroVibe() : MicroVibeBase (kParameters)
{
    sweep.rescaleFrom44100 = false;
    applyDefaults();
}

void FxMicroVibe::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        // Each knob writes its own sweep field, so the order of calls does not matter.
        case kSpeed: sweep.rate = speedFor (value); break;
        case kFeedback: sweep.feedback = PhaserLaws::feedback (value); break;
        case kDepth: sweep.span = PhaserLaws::span (value); break;
        default: break;
    }
}
} // namespace DSPLib
