/*
 * Maps five knobs onto a swept delay, where the depth is limited by the centre delay and so has to
 * follow it.
 */
#include "FxFlangerPro.h"

#include "framework/KnobTaper.h"

namespace DSPLib
{
std::wstring FxFlangerPro::polarityText (float v)
{
    return v < 0.5f ? L"Even" : L"Odd";
}

FxFlangerPro::FxFlangerPro()
    : SweptDelayFx (kParameters, { true, 44100, 1.0f, { true, false, 0.00001f }, { 0.08f, 0.0f, 0.0f, 0.0f } })
{
    sweep.target.mix = 0.7f;
    onSampleRateChanged();
    applyDefaults();
}

void FxFlangerPro::applyParameter (int32_t index, float value)
{
    const float rate = getSampleRate();
    switch (index)
    {
        case kRate: sweep.target.rate = float (9.0 * double (KnobTaper::defaultLaw (value)) + 1.0); break;
        case kDepth:
        {
            const float widest = rate * 0.004f;
            // Capping the swing at the centre keeps the delay from going negative. At 48 kHz the
            // defaults give a centre of 100.8 samples and a depth of 60.48, a sweep from 40.32 to
            // 161.28.
            sweep.target.depth = sweep.target.centre > widest ? value * widest : value * sweep.target.centre;
            break;
        }
        case kManual:
            sweep.target.centre = (0.004f * value + 0.0001f) * rate;
            // The depth was scaled by the old centre, so it is worked out again.
            applyParameter (kDepth, getParameter (kDepth));
            break;
        case kFeedback: sweep.feedback = value; break;
        case kPolarity: sweep.polarity = value < 0.5f ? 1.0f : -1.0f; break;
        default: break;
    }
}
} // namespace DSPLib
