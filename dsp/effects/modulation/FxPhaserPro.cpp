/*
 * Maps four knobs onto the inherited allpass sweep and raises the feedback for the non-sine
 * shapes. The shape knob goes through shapeFor both for the sound and for the display text, so the
 * two agree at each threshold.
 */
#include "FxPhaserPro.h"

#include "PhaserLaws.h"

#include "framework/KnobTaper.h"

namespace DSPLib
{
AllpassSweep::Shape FxPhaserPro::shapeFor (float v)
{
    if (double (v) < 0.4)
        return AllpassSweep::Shape::sine;
    if (v < 0.5f)
        return AllpassSweep::Shape::shortRise;
    if (double (v) < 0.6)
        return AllpassSweep::Shape::longRise;
    return AllpassSweep::Shape::steppedTriangle;
}

std::wstring FxPhaserPro::shapeText (float v)
{
    switch (shapeFor (v))
    {
        case AllpassSweep::Shape::sine: return L"NORM";
        case AllpassSweep::Shape::shortRise: return L"RISE";
        case AllpassSweep::Shape::longRise: return L"FALL";
        case AllpassSweep::Shape::steppedTriangle:
        default: return L"STEP";
    }
}

FxPhaserPro::FxPhaserPro() : SweptAllpassFx (kParameters, { true, true, true })
{
    applyDefaults();
}

void FxPhaserPro::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        // The taper output is scaled by 9 and offset by 1, so a taper of 0 still sweeps at 1 Hz.
        case kRate: sweep.rate = float (9.0 * double (float (KnobTaper::type1Law (double (value)))) + 1.0); break;
        case kDepth: sweep.span = PhaserLaws::span (value); break;
        case kFeedback: sweep.feedback = PhaserLaws::feedback (value); break;
        case kShape: sweep.shape = shapeFor (value); break;
        default: break;
    }
}

float FxPhaserPro::cascadeInput (float x, float fedBack, int32_t, float) const
{
    if (sweep.shape == AllpassSweep::Shape::sine)
        return x + fedBack;
    // The boost is applied here, so sweep.feedback keeps the plain knob law: a fed-back 0.5 enters
    // as 0.575.
    return float (double (x) + 1.15 * double (fedBack));
}
} // namespace DSPLib
