/*
 * Wraps DividerCore as a one-voice octave pedal whose range switch picks the equaliser on the
 * octave signal. Level writes go to the core's tapers, while a range write redesigns the core's
 * equaliser. A rate change prepares the core, then the equaliser, then applies the parameters.
 */
#include "FxBassOctave.h"

#include "framework/SampleRate.h"

namespace DSPLib
{
std::wstring FxBassOctave::rangeText (float value)
{
    if (value == 0.0f)
        return L"LOW";
    return double (value) < 0.51 ? L"MID" : L"HIGH";
}

FxBassOctave::FxBassOctave() : FxCommon (kParameters)
{
    core.setOctaveEq (true);
    onSampleRateChanged();
    applyDefaults();
}

void FxBassOctave::designRangeEq()
{
    const float rate = getSampleRate();
    // The peak's 3500 Hz is held below Nyquist for low rates; the shelf's 150 Hz is used as it
    // stands.
    if (rangeEq == RangeEq::presencePeak)
        core.octaveEq().setPeak (12.0f, belowNyquist (3500.0f, rate), 1.0f, rate);
    else
        core.octaveEq().setLowShelf (12.0f, 150.0f, 1.0f, rate);
}

void FxBassOctave::onSampleRateChanged()
{
    core.setSampleRate (getSampleRate());
    // Applying a range of exactly 0.5 designs nothing, so the equaliser must be redesigned here or
    // it would keep coefficients for the old rate.
    designRangeEq();
    applyAllParameters();
}

void FxBassOctave::reset()
{
    core.reset();
}

void FxBassOctave::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kDryLevel: core.setDryLevel (value); break;
        case kOctaveLevel: core.setOctaveLevel (value); break;
        case kRange:
            // The middle position keeps whichever design the switch last passed through.
            if (value == 0.5f)
                break;
            rangeEq = value > 0.5f ? RangeEq::presencePeak : RangeEq::bassShelf;
            designRangeEq();
            break;
        default: break;
    }
}

void FxBassOctave::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1,
                      [&] (float** input, float** output, int32_t n) { core.process (input[0], output[0], n); });
}
} // namespace DSPLib
