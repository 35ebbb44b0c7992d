/*
 * Drives the SweptDelayFx sweep from two knobs, rate and a two-position depth, and logs parameter
 * values through the trace sink. The mix has no knob and no case in applyParameter.
 */
#include "FxChorusCloner.h"

#include "ChorusLaws.h"

#include "framework/KnobTaper.h"
#include "framework/TraceSink.h"

namespace DSPLib
{
namespace
{
    // Shared by the setter trace and the constructor's own lines, so both read alike in the log;
    // it takes an integer index, then a double.
    constexpr const char* kTrace = "FxChorusCloner::setParameter, idx:%d, value:%f\n";
}

std::wstring FxChorusCloner::depthText (float v)
{
    return v > 0.5f ? L"High" : L"Low";
}

FxChorusCloner::FxChorusCloner()
    : SweptDelayFx (kParameters, { true, ChorusLaws::kLineLength, -1.0f, { false, false, 0.0f }, { 0.08f, 0.6f, 0.0f, 0.0f } })
{
    onSampleRateChanged();
    applyDefaults();
    traceSetParameter (kTrace, TraceWhen::valueChanged);
    // The defaults count as calls of the setter: their lines open the log of every new pedal.
    for (int32_t index = 0; index < kNumParameters; ++index)
        TraceSink::instance().write (kTrace, index, double (getParameter (index)));
}

void FxChorusCloner::redesign()
{
    sweep.target.centre = ChorusLaws::centreSamples (getSampleRate());
}

void FxChorusCloner::applyParameter (int32_t index, float value)
{
    const float widest = getSampleRate() * 0.002f;
    switch (index)
    {
        case kRate: sweep.target.rate = KnobTaper::defaultLaw (value) * 9.0f + 1.0f; break;
        // At 44.1 kHz High swings 88.2 samples and Low 35.28; exactly 0.5 counts as Low, as in
        // depthText.
        case kDepth: sweep.target.depth = value > 0.5f ? widest : float (double (widest) * 0.4); break;
        default: break;
    }
}
} // namespace DSPLib
