/*
 * Adds a one-pole high-pass and low-pass behind the graphic EQ base, which gets the first look at
 * every parameter. Both filters work in place on the base's output.
 */
#include "FxEQ10.h"

#include "framework/FormatText.h"

namespace DSPLib
{
FxEQ10::FxEQ10() : GraphicEq (kParameters, kBands, kLevelSpanDb)
{
    applyDefaults();
}

std::wstring FxEQ10::levelText (float x)
{
    return graphicGainText (knobDb (x, kLevelSpanDb));
}

std::wstring FxEQ10::highpassText (float x)
{
    const float hz = highpassHz (x);
    // Fewer decimals as the value grows: knob 0.01 gives 6.98 and reads "6.98Hz", knob 1 reads
    // "500Hz".
    return formatText (hz < 10.0f ? L"%1.2fHz" : hz < 100.0f ? L"%1.1fHz" : L"%1.0fHz", double (hz));
}

std::wstring FxEQ10::lowpassText (float x)
{
    const float hz = lowpassHz (x);
    return formatText (hz < 10000.0f ? L"%1.1fHz" : L"%1.0fHz", double (hz));
}

void FxEQ10::applyParameter (int32_t index, float value)
{
    // True means the base has used the parameter; what is left are the two cutoffs.
    if (applyBaseParameter (index, value))
        return;
    if (index == kHighpassCutoff)
        highpass.setHighpassFreq (highpassHz (value), getSampleRate());
    else if (index == kLowpassCutoff)
        lowpass.setLowpassFreq (lowpassHz (value), getSampleRate());
}

void FxEQ10::processAfterBands (float* out, uint32_t n)
{
    highpass.processHighpass (out, out, n);
    lowpass.processLowpass (out, out, n);
}

void FxEQ10::resetAfterBands()
{
    highpass.reset();
    lowpass.reset();
}
} // namespace DSPLib
